# tembrel_check_layout(<root>): checks that an installed tree under <root>
# (a DESTDIR or an unpacked package, installed for the prefix /usr) has every
# file where a desktop looks for it, and that the files name one another
# correctly: the desktop entry's Exec and Icon, the icon sizes, the metainfo's
# id and launchable. Stops with FATAL_ERROR at the first fault.

function(tembrel_fail message)
    message(FATAL_ERROR "${message}")
endfunction()

function(tembrel_require_file path)
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
        tembrel_fail("missing: ${path}")
    endif()
endfunction()

# Reads key=value from a desktop file (which has the one group
# [Desktop Entry]); the key must be there exactly once. Values may hold ';'.
function(tembrel_desktop_value file key out)
    file(READ "${file}" text)
    string(REGEX MATCHALL "(^|\n)${key}=" keys "${text}")
    list(LENGTH keys count)
    if(NOT count EQUAL 1)
        tembrel_fail("${file}: expected one ${key}= line, found ${count}")
    endif()
    string(REGEX MATCH "(^|\n)${key}=([^\n]*)" line "${text}")
    set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# Width and height from a PNG file's header.
function(tembrel_png_size file out_width out_height)
    file(READ "${file}" header LIMIT 24 HEX)
    if(NOT header MATCHES "^89504e470d0a1a0a")
        tembrel_fail("${file}: not a PNG file")
    endif()
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    set(${out_width} ${width} PARENT_SCOPE)
    set(${out_height} ${height} PARENT_SCOPE)
endfunction()

function(tembrel_check_layout root app_id)
    set(usr "${root}/usr")

    # The program, where Debian keeps games and Exec finds it on the PATH.
    tembrel_require_file("${usr}/games/tembrel")
    file(READ "${usr}/games/tembrel" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        tembrel_fail("${usr}/games/tembrel is not an executable (ELF) file")
    endif()
    if(EXISTS "${usr}/bin/tembrel")
        tembrel_fail("${usr}/bin/tembrel: the program belongs in ${usr}/games only")
    endif()

    # Its manual page, copyright and changelog, compressed as Debian wants
    # them (gzip with neither a file name nor a time inside).
    tembrel_require_file("${usr}/share/doc/tembrel/copyright")
    foreach(gz man/man6/tembrel.6.gz doc/tembrel/changelog.gz)
        tembrel_require_file("${usr}/share/${gz}")
        file(READ "${usr}/share/${gz}" header LIMIT 8 HEX)
        if(NOT header STREQUAL "1f8b080000000000")
            tembrel_fail("${usr}/share/${gz}: not gzip without a name (header ${header})")
        endif()
    endforeach()

    # The desktop entry, named after the application id.
    set(desktop "${usr}/share/applications/${app_id}.desktop")
    tembrel_require_file("${desktop}")
    tembrel_desktop_value("${desktop}" Type type)
    tembrel_desktop_value("${desktop}" Exec exec)
    tembrel_desktop_value("${desktop}" Icon icon)
    tembrel_desktop_value("${desktop}" Categories categories)
    if(NOT type STREQUAL "Application")
        tembrel_fail("${desktop}: Type is '${type}'")
    endif()
    string(REGEX REPLACE " .*" "" exec_program "${exec}")
    if(NOT EXISTS "${usr}/games/${exec_program}")
        tembrel_fail("${desktop}: Exec runs '${exec_program}', which is not in ${usr}/games")
    endif()
    # On X11 Qt names the window class after the program file, and the
    # desktop matches windows to their entry by StartupWMClass.
    tembrel_desktop_value("${desktop}" StartupWMClass window_class)
    if(NOT window_class STREQUAL exec_program)
        tembrel_fail("${desktop}: StartupWMClass '${window_class}' is not the program's name '${exec_program}'")
    endif()
    if(NOT icon STREQUAL app_id)
        tembrel_fail("${desktop}: Icon is '${icon}', expected the application id '${app_id}'")
    endif()
    foreach(category Game SportsGame)
        if(NOT categories MATCHES "(^|;)${category};")
            tembrel_fail("${desktop}: Categories '${categories}' lacks ${category}")
        endif()
    endforeach()

    # The icon in the hicolor theme, at every size, named as Icon says.
    foreach(size 16 32 48 64 128 256)
        set(png "${usr}/share/icons/hicolor/${size}x${size}/apps/${icon}.png")
        tembrel_require_file("${png}")
        tembrel_png_size("${png}" width height)
        if(NOT width EQUAL size OR NOT height EQUAL size)
            tembrel_fail("${png} is ${width} x ${height}, expected ${size} x ${size}")
        endif()
    endforeach()
    set(svg "${usr}/share/icons/hicolor/scalable/apps/${icon}.svg")
    tembrel_require_file("${svg}")
    file(READ "${svg}" svg_text)
    if(NOT svg_text MATCHES "<svg[^>]*viewBox=\"0 0 ([0-9]+) ([0-9]+)\""
       OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
        tembrel_fail("${svg}: no square viewBox")
    endif()

    # The AppStream metainfo, pointing at the installed desktop entry.
    set(metainfo "${usr}/share/metainfo/${app_id}.metainfo.xml")
    tembrel_require_file("${metainfo}")
    file(READ "${metainfo}" metainfo_text)
    if(NOT metainfo_text MATCHES "<id>([^<]*)</id>" OR NOT CMAKE_MATCH_1 STREQUAL app_id)
        tembrel_fail("${metainfo}: id is not ${app_id}")
    endif()
    if(NOT metainfo_text MATCHES "<launchable type=\"desktop-id\">([^<]*)</launchable>")
        tembrel_fail("${metainfo}: no desktop-id launchable")
    endif()
    if(NOT EXISTS "${usr}/share/applications/${CMAKE_MATCH_1}")
        tembrel_fail("${metainfo}: launchable ${CMAKE_MATCH_1} is not installed")
    endif()
endfunction()
