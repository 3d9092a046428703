# Precompiled headers for the heavy headers almost every file includes; they keep a build on a
# two-core machine within minutes.
option(MARROWIND_PCH "Use precompiled headers" ON)

function(marrowind_pch target)
    if(NOT MARROWIND_PCH)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE
        <algorithm> <functional> <map> <memory> <optional> <string> <string_view>
        <unordered_map> <vector> <nlohmann/json.hpp> ${ARGN})
endfunction()
