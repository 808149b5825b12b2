# Installed layout: the programs in bin, their data (help file, report definitions) in
# share/ostrel, found by the program as ../share/ostrel from its own folder.
include(GNUInstallDirs)
set(OSTREL_INSTALL_DATADIR share/ostrel)
find_program(OSTREL_HELP2MAN help2man)

# ostrel_install_program(TARGET "what it does"): installs a program of the package with its man
# page, written by help2man from the program's --help and --version.
function(ostrel_install_program target summary)
    install(TARGETS ${target} RUNTIME DESTINATION bin)
    if(NOT OSTREL_HELP2MAN)
        message(WARNING "help2man not found: no man page for ${target}")
        return()
    endif()
    set(_page ${CMAKE_BINARY_DIR}/man/${target}.1)
    # packaging/TARGET.h2m, when there is one, adds sections (files, examples) to the page.
    set(_include ${CMAKE_SOURCE_DIR}/packaging/${target}.h2m)
    set(_includeOption)
    if(EXISTS ${_include})
        set(_includeOption --include=${_include})
    endif()
    add_custom_command(
        OUTPUT ${_page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                ${OSTREL_HELP2MAN} --no-info --section=1 --name=${summary} ${_includeOption}
                --output=${_page} $<TARGET_FILE:${target}>
        COMMAND gzip -9nf ${_page}
        DEPENDS ${target} $<$<BOOL:${_includeOption}>:${_include}>
        COMMENT "Writing the man page of ${target}"
        VERBATIM)
    add_custom_target(${target}-man ALL DEPENDS ${_page}.gz)
    install(FILES ${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
