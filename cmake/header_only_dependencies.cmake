# CLI11 and nlohmann-json are header-only. A cross-build cannot search the
# host's /usr/include as a whole (its C library headers would shadow the
# target's), so it sees just these two through a folder of links.
if(CMAKE_CROSSCOMPILING)
  set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${host_headers})
  foreach(folder CLI nlohmann)
    if(NOT EXISTS ${host_headers}/${folder})
      file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
    endif()
  endforeach()
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${host_headers})
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
else()
  find_package(CLI11 REQUIRED)
  find_package(nlohmann_json REQUIRED)
endif()
