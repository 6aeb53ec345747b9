# One interface target carries the warnings and sanitizer flags of every
# target of the project; each target links it PRIVATE.
add_library(vudodu_options INTERFACE)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(vudodu_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
    -Wimplicit-fallthrough)
  # gcc 12's optimiser reports copies inside libstdc++ that cannot happen:
  # -Wrestrict on "literal" + std::string (gcc bug 105329), -Warray-bounds and
  # -Wstringop-overread on inserting into a vector built from a brace list
  # (gcc bug 107852). Fixed in gcc 13; until then they would only bury real
  # warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(vudodu_options INTERFACE -Wno-restrict -Wno-array-bounds -Wno-stringop-overread)
  endif()
  if(VUDODU_WARNINGS_AS_ERRORS)
    target_compile_options(vudodu_options INTERFACE -Werror)
  endif()
  if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # mingw-w64's GCC 12 reports overlaps and uninitialised members inside
    # its own std::string and std::vector code that cannot happen.
    target_compile_options(vudodu_options INTERFACE -Wno-restrict -Wno-maybe-uninitialized)
  endif()
elseif(MSVC)
  target_compile_options(vudodu_options INTERFACE /W4 /permissive- /utf-8)
  if(VUDODU_WARNINGS_AS_ERRORS)
    target_compile_options(vudodu_options INTERFACE /WX)
  endif()
endif()

if(VUDODU_SANITIZE)
  set(_vudodu_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(vudodu_options INTERFACE ${_vudodu_san})
  target_link_options(vudodu_options INTERFACE ${_vudodu_san})
endif()

if(VUDODU_BUILD_FUZZERS)
  # Coverage instrumentation for libFuzzer in every target; only the fuzz
  # programs link the fuzzer's main.
  target_compile_options(vudodu_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
