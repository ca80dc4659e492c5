# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on: fortified
# libc calls, stack protector, format-string checks, a read-only relocation table bound at start
# (relro, bind-now). The build type still chooses optimisation and debug information, so those
# flags are dropped, as is the source path mapping, so debuggers find the sources of a local build.
# Included before any target exists, so that every program and the plug-in get them.
option(ZERLOK_DEBIAN_BUILD_FLAGS "Build with the hardening flags of dpkg-buildflags" OFF)
if(NOT ZERLOK_DEBIAN_BUILD_FLAGS)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED) # Debian dpkg-dev, from scripts/install-deps.sh
foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g|-O.*|-ffile-prefix-map=.*)$")
  list(JOIN flags " " debian_${kind})
endforeach()
string(APPEND CMAKE_C_FLAGS " ${debian_CPPFLAGS} ${debian_CFLAGS}")
string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${debian_LDFLAGS}")
endforeach()
message(STATUS "Debian build flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} ${debian_LDFLAGS}")
