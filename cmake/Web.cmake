# The web build's targets (emcmake; scripts/web-build.sh). Only what a player loads and what
# the web tests run: the client with its page files, and, with MARROWIND_TESTS, the JSON and
# race test programs, the race dump of the determinism test and the race speed benchmark,
# all run under node.

set(web_dir ${CMAKE_SOURCE_DIR}/web)
set(web_out ${CMAKE_BINARY_DIR}/page)

# The files the game reads: its faces and the build's settings, at the paths it reads them
# from.
set(web_files
    /usr/share/fonts/truetype/lato/Lato-Regular.ttf
    /usr/share/fonts/truetype/lato/Lato-Bold.ttf
    /usr/share/fonts/truetype/lato/Lato-Italic.ttf
    /usr/share/fonts/truetype/lato/Lato-BoldItalic.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_preload "")
foreach(f ${web_files})
    list(APPEND web_preload "SHELL:--preload-file ${f}@${f}")
endforeach()
list(APPEND web_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/marrowind.json@/marrowind.json")

add_executable(marrowind ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(marrowind PRIVATE marrowind_app)
marrowind_warnings(marrowind)
set_target_properties(marrowind PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out}
                      LINK_DEPENDS "${web_dir}/marrowind_library.js;${web_dir}/pre.js")
target_link_options(marrowind PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_mw_query
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
    "SHELL:--js-library ${web_dir}/marrowind_library.js"
    "SHELL:--pre-js ${web_dir}/pre.js"
    ${web_preload})
add_custom_command(TARGET marrowind POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_dir}/index.html
                           ${web_out}/index.html)

if(MARROWIND_TESTS)
    # Programs for node: the real file system, an exit code, a growing heap.
    function(marrowind_node_program target)
        target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                            -sALLOW_MEMORY_GROWTH=1)
        set_target_properties(${target} PROPERTIES SUFFIX ".js")
        marrowind_warnings(${target})
    endfunction()
    # Tests include their own helpers as "tests/...".
    set(tests_include ${CMAKE_BINARY_DIR}/layers/tests)
    file(MAKE_DIRECTORY ${tests_include})
    if(NOT EXISTS ${tests_include}/tests)
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${tests_include}/tests SYMBOLIC)
    endif()
    foreach(layer json race)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/*.cpp)
        add_executable(test_${layer} ${sources})
        target_link_libraries(test_${layer} PRIVATE marrowind_base marrowind_race GTest::gmock
                              GTest::gtest GTest::gtest_main)
        target_include_directories(test_${layer} PRIVATE ${tests_include})
        marrowind_node_program(test_${layer})
    endforeach()
    add_executable(race_dump ${CMAKE_SOURCE_DIR}/tests/web/race_dump.cpp)
    target_link_libraries(race_dump PRIVATE marrowind_race)
    marrowind_node_program(race_dump)
    add_executable(race_speed ${CMAKE_SOURCE_DIR}/bench/web/race_speed.cpp)
    target_link_libraries(race_speed PRIVATE marrowind_race)
    marrowind_node_program(race_speed)
endif()
