# Most of the build's time goes to parsing the Qt, Boost and test-framework
# headers and instantiating their templates again in every source file. The
# sources of a target are compiled together in batches instead, which parses
# and instantiates them once per batch: the clean build takes about half the
# time. A developer who rebuilds one file at a time can turn it off; both
# ways must compile, so names private to a source file stay distinct within
# its folder.
option(QIV_UNITY_BUILD "Compile the sources of a target in batches" ON)
if(QIV_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  # In a batch a source file is an included file, and g++ warns about every
  # class that derives from a type of that file's anonymous namespace.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# The LLVM linker links the test programs several times faster than the
# default one.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld QIV_HAVE_LLD)
if(QIV_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
