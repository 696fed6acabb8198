# Makes the Debian package of the build folder BUILD_DIR with cpack into the
# scratch folder SCRATCH, unpacks it there with dpkg-deb -x and checks the
# unpacked tree, the package's control fields and that its computed
# dependencies name the Qt 6 libraries the program links, and that it
# recommends the offline voice.
#   cmake -DBUILD_DIR=... -DSCRATCH=... -DAPP_ID=... -DVERSION=...
#         -DCPACK=... -DDPKG_DEB=... -P DebTest.cmake

include(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunAndCheck.cmake)

file(REMOVE_RECURSE "${SCRATCH}")
tembrel_run(cpack EXPECT 0
    COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}/out)

file(GLOB debs "${SCRATCH}/out/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${SCRATCH}/out, found: ${debs}")
endif()
set(deb "${debs}")

tembrel_run(unpack EXPECT 0 COMMAND ${DPKG_DEB} -x ${deb} ${SCRATCH}/root)
tembrel_check_layout("${SCRATCH}/root" "${APP_ID}")

# The program must be installed executable by everyone.
tembrel_run(contents EXPECT 0 COMMAND ${DPKG_DEB} --contents ${deb})
if(NOT contents MATCHES "(^|\n)-rwxr-xr-x [^\n]* \\./usr/games/tembrel\n")
    message(FATAL_ERROR "usr/games/tembrel is not installed with mode 755:\n${contents}")
endif()

function(control_field name out)
    tembrel_run(value EXPECT 0 COMMAND ${DPKG_DEB} --field ${deb} ${name})
    string(STRIP "${value}" value)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

control_field(Package package)
control_field(Version version)
control_field(Section section)
control_field(Maintainer maintainer)
control_field(Depends depends)
control_field(Recommends recommends)
message(STATUS "Depends: ${depends}")
message(STATUS "Recommends: ${recommends}")

if(NOT package STREQUAL "tembrel")
    message(FATAL_ERROR "Package is '${package}'")
endif()
if(NOT version STREQUAL VERSION)
    message(FATAL_ERROR "Version is '${version}', the project's is '${VERSION}'")
endif()
if(NOT section STREQUAL "games")
    message(FATAL_ERROR "Section is '${section}'")
endif()
if(NOT maintainer MATCHES "<[^@>]+@example\\.org>$")
    message(FATAL_ERROR "Maintainer is '${maintainer}'")
endif()
# The caller's library is linked; its voice, a plugin, is only recommended:
# the program plays without it.
if(NOT recommends STREQUAL "qt6-speech-flite-plugin")
    message(FATAL_ERROR "Recommends is '${recommends}', not the caller's voice")
endif()
foreach(library libqt6core6 libqt6gui6 libqt6widgets6 libqt6texttospeech6)
    if(NOT depends MATCHES "(^|, )${library} \\(>= 6")
        message(FATAL_ERROR "Depends lacks ${library} (>= 6...): ${depends}")
    endif()
endforeach()
message(STATUS "package is complete: ${deb}")
