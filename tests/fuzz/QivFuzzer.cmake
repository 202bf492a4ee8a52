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

# For a fuzzer that links the main build's own libraries, uninstrumented:
# QIV_MAIN_LIBRARIES names them, QIV_PROTO_INCLUDE the generated messages.
macro(qiv_find_main_build)
  find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Network Qml Quick QuickControls2 Sql Concurrent)
  find_package(Protobuf REQUIRED)
  find_package(Boost REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(Threads REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
  find_package(ZLIB REQUIRED)
  if(NOT QIV_MAIN_LIBRARIES OR NOT QIV_PROTO_INCLUDE)
    message(FATAL_ERROR "QIV_MAIN_LIBRARIES and QIV_PROTO_INCLUDE must name the main build's libraries and messages")
  endif()
endmacro()

# Links the main build's libraries and what they use. The layers reach back
# into each other: one group, so that the linker goes over the archives
# until nothing is left unresolved.
function(qiv_link_main_build target scope)
  string(REPLACE ";" "," mainLibraries "${QIV_MAIN_LIBRARIES}")
  target_link_libraries(${target} ${scope}
    "-Wl,--start-group,${mainLibraries},--end-group"
    Qt5::Core Qt5::Gui Qt5::Network Qt5::Qml Qt5::Quick Qt5::QuickControls2 Qt5::Sql Qt5::Concurrent
    protobuf::libprotobuf Boost::headers SQLite::SQLite3 PkgConfig::XLSXWRITER ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS})
endfunction()
