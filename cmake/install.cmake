# The program, its manual page and the sample return data, laid under the
# install prefix (cmake --install honours DESTDIR). The program itself still
# reads only ./DATAZ: the installed copy is a sample to copy into a working
# folder. cmake/uninstall.cmake removes the same files again.
include(${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake)

install(TARGETS quorvant RUNTIME DESTINATION ${QUORVANT_BIN_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/quorvant.1 DESTINATION ${QUORVANT_MAN_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/DATAZ DESTINATION ${QUORVANT_DATA_DIR})
