# The program, its manual page and the sample return data, laid under the
# install prefix (cmake --install honours DESTDIR; make install strips the
# program). The program itself still reads only ./DATAZ: the installed copy
# is a sample to copy into a working folder. cmake/uninstall.cmake removes
# the same files again.
include(${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake)

install(TARGETS quorvant RUNTIME DESTINATION ${QUORVANT_BIN_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/DATAZ DESTINATION ${QUORVANT_DATA_DIR})
# The manual page names the sample by its installed path, and the prefix is
# known only when installing: the page is written then, with that prefix in
# place of the /usr/local it is written for.
install(CODE "
  set(page_in \"${PROJECT_SOURCE_DIR}/doc/quorvant.1\")
  set(page_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUORVANT_MAN_DIR}\")
  file(READ \"\${page_in}\" page)
  string(REGEX REPLACE \"/+$\" \"\" prefix \"\${CMAKE_INSTALL_PREFIX}\")
  string(REPLACE \"/usr/local/share/quorvant/\" \"\${prefix}/share/quorvant/\" page \"\${page}\")
  message(STATUS \"Installing: \${page_dir}/quorvant.1\")
  file(MAKE_DIRECTORY \"\${page_dir}\")
  file(WRITE \"\${page_dir}/quorvant.1\" \"\${page}\")
")
