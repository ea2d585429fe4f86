# Removes the files the install rules laid, and nothing else:
#   cmake -DPREFIX=/usr/local -P cmake/uninstall.cmake
# with DESTDIR taken from the environment, as cmake --install takes it.
# Shared folders (bin, share/man/man1) stay; the program's own data folder
# goes once it is empty.
include(${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake)

if(NOT DEFINED PREFIX OR PREFIX STREQUAL "")
  set(PREFIX /usr/local)
endif()
set(root "$ENV{DESTDIR}${PREFIX}")

foreach(file IN LISTS QUORVANT_INSTALLED_FILES)
  set(path "${root}/${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
      message(FATAL_ERROR "${path} is a folder, not an installed file; left alone")
    endif()
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  endif()
endforeach()

set(data_dir "${root}/${QUORVANT_DATA_DIR}")
if(IS_DIRECTORY "${data_dir}" AND NOT IS_SYMLINK "${data_dir}")
  file(GLOB left LIST_DIRECTORIES true "${data_dir}/*" "${data_dir}/.*")
  if(NOT left)
    message(STATUS "Removing: ${data_dir}")
    file(REMOVE_RECURSE "${data_dir}")
  endif()
endif()
