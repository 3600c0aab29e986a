# A release build refuses a shipped configuration that trusts the fixtures' test release key: its
# private half is in the repository, so anyone could sign updates that such a client installs.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  file(READ "${CMAKE_SOURCE_DIR}/sandbox/fixtures/update/test-release-key.pub" tessivane_fixture_key)
  string(STRIP "${tessivane_fixture_key}" tessivane_fixture_key)
  string(TOLOWER "${tessivane_fixture_key}" tessivane_fixture_key)
  file(READ "${CMAKE_SOURCE_DIR}/content/resources/Config/ApiConfig.json" tessivane_api_config)
  string(TOLOWER "${tessivane_api_config}" tessivane_api_config)
  string(FIND "${tessivane_api_config}" "${tessivane_fixture_key}" tessivane_fixture_at)
  if(NOT tessivane_fixture_at EQUAL -1)
    message(FATAL_ERROR "content/resources/Config/ApiConfig.json trusts the fixtures' test release key; "
                        "a ${CMAKE_BUILD_TYPE} build ships only a real release key (see README, Updates)")
  endif()
endif()
