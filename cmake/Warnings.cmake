function(marrowind_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror)
    if(EMSCRIPTEN)
        # The web build's clang has warnings the desktop compiler (GCC) does not give, which say
        # nothing about wasm (class/struct tags matter only to another ABI); the code is held
        # to GCC's.
        target_compile_options(${target} PRIVATE -Wno-mismatched-tags -Wno-unused-private-field
                               -Wno-unused-const-variable -Wno-unused-lambda-capture)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC 12 reports false -Wrestrict, -Wstringop-overflow and -Warray-bounds positives
        # inside libstdc++'s string code at -O3, and false -Wmaybe-uninitialized ones inside
        # libstdc++ (std::regex, std::function) when the sanitizers instrument the code.
        target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow
                               -Wno-array-bounds)
        if(MARROWIND_SANITIZE)
            target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
        endif()
    endif()
endfunction()
