# Sanitizer builds, each in a build folder of its own (scripts/sanitize):
#   -DQIV_SANITIZE=address  AddressSanitizer with UndefinedBehaviorSanitizer;
#                           any undefined behaviour ends the program, so a
#                           test that meets one fails.
#   -DQIV_SANITIZE=thread   ThreadSanitizer. Debian's Qt is not instrumented:
#                           the test programs then link the annotations of
#                           the Qt primitives the project uses
#                           (tests/sanitizers/qtsyncannotations.cpp), so that
#                           the synchronisation Qt does inside its own library
#                           is seen.
# The flags reach every target of the project: the libraries, the program,
# the tests and the benchmarks. The fuzzer is a clang project of its own and
# keeps its own sanitizers.
set(QIV_SANITIZE "" CACHE STRING "Sanitizer build: address (ASan + UBSan), thread (TSan) or empty for none")
set_property(CACHE QIV_SANITIZE PROPERTY STRINGS "" address thread)

if(QIV_SANITIZE STREQUAL "")
  return()
elseif(QIV_SANITIZE STREQUAL "address")
  set(qivSanitizerFlags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(QIV_SANITIZE STREQUAL "thread")
  set(qivSanitizerFlags -fsanitize=thread)
else()
  message(FATAL_ERROR "QIV_SANITIZE must be address, thread or empty, not '${QIV_SANITIZE}'")
endif()

# Frames stay whole in the reports.
add_compile_options(${qivSanitizerFlags} -fno-omit-frame-pointer)
add_link_options(${qivSanitizerFlags})

if(QIV_SANITIZE STREQUAL "thread")
  # A shared library, so that it comes before Qt's own in the lookup order of
  # every program that links it: its definitions of the Qt functions stand in
  # for Qt's in the calls the project's code makes.
  find_package(Qt5 5.15 REQUIRED COMPONENTS Core)
  add_library(qivqtsyncannotations SHARED ${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizers/qtsyncannotations.cpp)
  # The sender of a queued signal is read from Qt's private event class.
  target_include_directories(qivqtsyncannotations SYSTEM PRIVATE ${Qt5Core_PRIVATE_INCLUDE_DIRS})
  # Its stand-ins for glib's main-context functions call glib's own: the
  # library names glib, so that a linker that checks a shared library's
  # references finds them.
  find_library(QIV_GLIB NAMES glib-2.0 libglib-2.0.so.0 REQUIRED)
  target_link_libraries(qivqtsyncannotations PRIVATE Qt5::Core ${QIV_GLIB} ${CMAKE_DL_LIBS})
  link_libraries(qivqtsyncannotations)
endif()
