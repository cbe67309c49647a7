# Read by cpack before it packs: the package's entries, and the archives that hold them, carry
# the commit's time (cmake/KvintorSourceDate.cmake) unless the caller set SOURCE_DATE_EPOCH,
# which CPack honours, so that one commit gives the same package whenever it is built.
include("${CPACK_KVINTOR_SOURCE_DIR}/cmake/KvintorSourceDate.cmake")
kvintor_source_date_epoch(epoch "${CPACK_KVINTOR_SOURCE_DIR}")
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
