# The web build (emcmake): SDL2, SDL2_mixer, libsodium and GoogleTest come from
# scripts/web-deps.sh (Debian's sources built for WebAssembly) under MARROWIND_WEB_DEPS; the
# header-only libraries are Debian's own headers, reached through links of their folders only
# (never the whole of /usr/include, whose system headers are not the web's).
set(MARROWIND_WEB_DEPS "" CACHE PATH "Prefix of the libraries built by scripts/web-deps.sh")
if(NOT EXISTS "${MARROWIND_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "MARROWIND_WEB_DEPS must name the prefix of scripts/web-deps.sh")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(link nlohmann stb)
    if(NOT EXISTS ${web_headers}/${link})
        file(CREATE_LINK /usr/include/${link} ${web_headers}/${link} SYMBOLIC)
    endif()
endforeach()

function(marrowind_web_library target)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
        INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

set(prefix ${MARROWIND_WEB_DEPS})
marrowind_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
# Debian ships stb's headers with a compiled library of its own machine; the web build
# compiles the parts the engine uses from the same headers.
set(stb_impl ${CMAKE_BINARY_DIR}/stb_implementation.c)
file(WRITE ${stb_impl}.in "#define STB_TRUETYPE_IMPLEMENTATION\n#define STB_IMAGE_IMPLEMENTATION\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_truetype.h>\n#include <stb_image.h>\n"
     "#include <stb_image_write.h>\n")
configure_file(${stb_impl}.in ${stb_impl} COPYONLY)
add_library(marrowind_web_stb STATIC ${stb_impl})
target_include_directories(marrowind_web_stb SYSTEM PRIVATE ${web_headers}/stb)
marrowind_web_library(PkgConfig::STB INCLUDES ${web_headers}/stb LIBS marrowind_web_stb)
marrowind_web_library(PkgConfig::SDL2 INCLUDES ${prefix}/include/SDL2 LIBS ${prefix}/lib/libSDL2.a)
marrowind_web_library(PkgConfig::SDL2_MIXER INCLUDES ${prefix}/include/SDL2
                      LIBS "${prefix}/lib/libSDL2_mixer.a;${prefix}/lib/libSDL2.a")
marrowind_web_library(PkgConfig::SODIUM INCLUDES ${prefix}/include LIBS ${prefix}/lib/libsodium.a)
marrowind_web_library(GTest::gtest INCLUDES ${prefix}/include LIBS ${prefix}/lib/libgtest.a)
marrowind_web_library(GTest::gmock INCLUDES ${prefix}/include LIBS ${prefix}/lib/libgmock.a)
marrowind_web_library(GTest::gtest_main INCLUDES ${prefix}/include
                      LIBS ${prefix}/lib/libgtest_main.a)

# C++ exceptions are off by default in emscripten; the JSON reader and GoogleTest need them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
