# Installs the build folder BUILD_DIR into the scratch root SCRATCH (as
# DESTDIR, for the prefix /usr) and checks the installed tree. With
# APPSTREAMCLI set, AppStream validates the tree as well.
#   cmake -DBUILD_DIR=... -DSCRATCH=... -DAPP_ID=... [-DAPPSTREAMCLI=...] -P InstallTest.cmake

include(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.cmake)

file(REMOVE_RECURSE "${SCRATCH}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

tembrel_check_layout("${SCRATCH}" "${APP_ID}")

if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${SCRATCH}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "appstreamcli validate-tree failed: ${result}")
    endif()
endif()
message(STATUS "installed tree is complete: ${SCRATCH}")
