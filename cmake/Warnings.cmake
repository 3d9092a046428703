function(marrowind_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror)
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
