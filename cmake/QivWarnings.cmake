# The compiler warnings of everything the project compiles, for the main
# build and for the fuzzer's own clang build alike. CI keeps their count at
# zero with QIV_WARNINGS_AS_ERRORS: what is compiled is the project's own
# code or generated code that compiles cleanly (moc, rcc, protoc), and the
# third-party headers come in as system headers and stay quiet.
option(QIV_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wshadow
                    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
if(QIV_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
