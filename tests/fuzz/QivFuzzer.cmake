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

# Compiles the phone-app messages of the project's schema files into the
# target.
function(qiv_fuzzer_phone_app_messages target)
  find_package(Protobuf REQUIRED)
  # APPEND_PATH: the schemas lie outside the fuzzer's folder; the generated
  # files belong in its build folder all the same.
  protobuf_generate(TARGET ${target} LANGUAGE cpp APPEND_PATH
                    PROTOS ${QIV_SOURCE_DIR}/proto/events.proto ${QIV_SOURCE_DIR}/proto/protobuf_envelope.proto
                    IMPORT_DIRS ${QIV_SOURCE_DIR}/proto)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${target} PRIVATE protobuf::libprotobuf)
endfunction()
