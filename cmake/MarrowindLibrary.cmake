# marrowind_library(NAME DIRS dir... [EXCLUDE file...] [DEPS lib...])
# A static library of every .cpp under the given folders, found again whenever a file is added.
#
# A library sees only its own folders and those of the libraries it depends on: each gets an
# include folder of its own that links to its source folders, and DEPS hand theirs on. A file
# that includes a folder its layer may not use does not compile.
function(marrowind_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
    set(sources "")
    set(include_root ${CMAKE_BINARY_DIR}/layers/${name})
    foreach(dir ${ARG_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
        get_filename_component(parent ${include_root}/${dir} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${include_root}/${dir} SYMBOLIC)
    endforeach()
    foreach(ex ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
    endforeach()
    if(NOT sources)
        # A layer with no code yet still links.
        set(empty ${CMAKE_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${empty} "")
        set(sources ${empty})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_root})
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
    marrowind_warnings(${name})
    marrowind_pch(${name})
endfunction()
