# Where the installed files go, relative to the install prefix. Shared by the
# install rules and by the uninstall script, so both name the same files.
set(QUORVANT_BIN_DIR bin)
set(QUORVANT_MAN_DIR share/man/man1)
# The program's own folder: the uninstall script removes it once it is empty.
set(QUORVANT_DATA_DIR share/quorvant)
set(QUORVANT_INSTALLED_FILES
  ${QUORVANT_BIN_DIR}/quorvant
  ${QUORVANT_MAN_DIR}/quorvant.1
  ${QUORVANT_DATA_DIR}/DATAZ)
