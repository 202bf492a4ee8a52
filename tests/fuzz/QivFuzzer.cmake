# What every fuzzer project here shares: C++17, the project's warnings, and
# libFuzzer with the address and undefined-behaviour sanitizers on its
# target. QIV_SOURCE_DIR names the project's root.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT QIV_SOURCE_DIR)
  message(FATAL_ERROR "QIV_SOURCE_DIR must name the project's root")
endif()

include(${QIV_SOURCE_DIR}/cmake/QivWarnings.cmake)

# Instruments the fuzzer target and lets it include the project's sources.
function(qiv_fuzzer_target target)
  set(sanitizers -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_compile_options(${target} PRIVATE ${sanitizers} -O1 -gline-tables-only -fno-omit-frame-pointer)
  target_link_options(${target} PRIVATE ${sanitizers})
  target_include_directories(${target} PRIVATE ${QIV_SOURCE_DIR}/src)
endfunction()
