# Installs the build folder BUILD_DIR into the scratch root SCRATCH (as
# DESTDIR, for the prefix /usr) and checks the installed tree. With
# APPSTREAMCLI set, AppStream validates the tree as well.
#   cmake -DBUILD_DIR=... -DSCRATCH=... -DAPP_ID=... [-DAPPSTREAMCLI=...] -P InstallTest.cmake

include(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunAndCheck.cmake)

file(REMOVE_RECURSE "${SCRATCH}")
tembrel_run(install EXPECT 0
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr)

tembrel_check_layout("${SCRATCH}" "${APP_ID}")

if(APPSTREAMCLI)
    tembrel_run(validation EXPECT 0 COMMAND ${APPSTREAMCLI} validate-tree --no-net ${SCRATCH})
endif()
message(STATUS "installed tree is complete: ${SCRATCH}")
