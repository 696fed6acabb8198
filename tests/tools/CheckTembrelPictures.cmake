# cmake -DFILL=<tembrel-history-fill> -DPICTURES=<tembrel-pictures> -DSCRATCH=<dir>
#       -P CheckTembrelPictures.cmake
# Draws the README's pictures as `make pictures` does, on a short history,
# into a scratch folder: both PNGs are written at the screens' sizes, and an
# empty history, which would give a picture of nothing, is refused.

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunAndCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/InstallLayout.cmake)

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
tembrel_run(fill EXPECT 0 COMMAND ${FILL} --matches 4 --seed 1 ${SCRATCH}/history.sqlite)
tembrel_run(drawn EXPECT 0 COMMAND ${PICTURES} ${SCRATCH}/history.sqlite ${SCRATCH}/images)
foreach(name game statistics)
    set(png ${SCRATCH}/images/${name}.png)
    tembrel_require_file("${png}")
    tembrel_png_size("${png}" width height)
    if(width LESS 600 OR height LESS 400)
        message(FATAL_ERROR "${png} is ${width} x ${height}, smaller than its screen")
    endif()
    if(NOT drawn MATCHES "${name}.png: ${width} x ${height}\n")
        message(FATAL_ERROR "tembrel-pictures did not report ${name}.png as drawn:\n${drawn}")
    endif()
endforeach()

tembrel_run(empty EXPECT 1 COMMAND ${PICTURES} ${SCRATCH}/empty.sqlite ${SCRATCH}/none)
if(NOT empty_ERR MATCHES "holds no finished match")
    message(FATAL_ERROR "an empty history is not refused as such:\n${empty_ERR}")
endif()
message(STATUS "pictures drawn:\n${drawn}")
