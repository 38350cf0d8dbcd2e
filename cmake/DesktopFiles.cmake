# Installs a program's files for the desktop: its desktop entry, its AppStream metadata, its
# manual page (compressed, as man reads it) and its icon in the sizes it comes in, and scalable.
#
#   quill_install_desktop_files(PROGRAM quill ENTRY quill.desktop.in METAINFO quill.metainfo.xml
#                               COMPONENT_ID example.quill.quill MANPAGE quill.1
#                               ICONS 48 icons/quill_48.png ... SCALABLE_ICON icons/quill.svg)
#
# The desktop entry's id is the program's name (the windows name it: WM_CLASS and Wayland's
# app_id); AppStream wants a reverse-DNS component id, under which the metadata is installed.
#
# The entry's @EXEC@ is the installed program: its plain name where the prefix's bin folder is
# on every user's PATH (/usr, /usr/local, as a package installs), else its absolute path.
find_program(QUILL_GZIP NAMES gzip REQUIRED)

function(quill_install_desktop_files)
    cmake_parse_arguments(ARG "" "PROGRAM;ENTRY;METAINFO;COMPONENT_ID;MANPAGE;SCALABLE_ICON"
        "ICONS;TRANSLATED_MANPAGES" ${ARGN})
    set(id ${ARG_PROGRAM})
    set(entry ${CMAKE_CURRENT_BINARY_DIR}/${id}.desktop)
    install(CODE "
        set(EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${ARG_PROGRAM}\")
        if(EXEC STREQUAL \"/usr/bin/${ARG_PROGRAM}\" OR EXEC STREQUAL \"/usr/local/bin/${ARG_PROGRAM}\")
            set(EXEC ${ARG_PROGRAM})
        endif()
        configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/${ARG_ENTRY}\" \"${entry}\" @ONLY)
    ")
    install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${ARG_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${ARG_COMPONENT_ID}.metainfo.xml)

    get_filename_component(page ${ARG_MANPAGE} NAME)
    string(REGEX MATCH "[0-9]$" section ${page})
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${QUILL_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MANPAGE} > ${compressed}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MANPAGE}
        VERBATIM)
    add_custom_target(${id}_manpage ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
    # The page in other languages, as "man -L LANGUAGE" finds it: MANDIR/LANGUAGE/manN/NAME.N.
    set(translated ${ARG_TRANSLATED_MANPAGES})
    while(translated)
        list(POP_FRONT translated language file)
        set(out ${CMAKE_CURRENT_BINARY_DIR}/${language}/${page}.gz)
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${language}
            COMMAND ${QUILL_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${file} > ${out}
            DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file}
            VERBATIM)
        add_custom_target(${id}_manpage_${language} ALL DEPENDS ${out})
        install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man${section})
    endwhile()

    set(icons ${ARG_ICONS})
    while(icons)
        list(POP_FRONT icons size file)
        install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${id}.png)
    endwhile()
    if(ARG_SCALABLE_ICON)
        install(FILES ${ARG_SCALABLE_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${id}.svg)
    endif()
endfunction()

# A program: its executable from the main.cpp beside the calling CMakeLists.txt, linked with the
# library of its classes, installed with its desktop files named after it (NAME.desktop.in,
# NAME.metainfo.xml, NAME.1 and its Russian NAME.ru.1) and its icon files, IMAGES/NAME_SIZE.png and IMAGES/NAME.svg: the
# program's own icon, made once from its images, the larger ones and the scalable one from its
# 48 pixel art by scripts/icons.
#
#   quill_add_program(NAME quill LIBRARY quill_app IMAGES icons COMPONENT_ID example.quill.quill)
function(quill_add_program)
    cmake_parse_arguments(ARG "" "NAME;LIBRARY;IMAGES;COMPONENT_ID" "" ${ARGN})
    add_executable(${ARG_NAME} main.cpp)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARY})
    install(TARGETS ${ARG_NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    set(icons)
    foreach(size 256 128 64 48 32 16)
        list(APPEND icons ${size} ${ARG_IMAGES}/${ARG_NAME}_${size}.png)
    endforeach()
    quill_install_desktop_files(PROGRAM ${ARG_NAME} ENTRY ${ARG_NAME}.desktop.in
        METAINFO ${ARG_NAME}.metainfo.xml COMPONENT_ID ${ARG_COMPONENT_ID}
        MANPAGE ${ARG_NAME}.1 TRANSLATED_MANPAGES ru ${ARG_NAME}.ru.1
        ICONS ${icons} SCALABLE_ICON ${ARG_IMAGES}/${ARG_NAME}.svg)
endfunction()
