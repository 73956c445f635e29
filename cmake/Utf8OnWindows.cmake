# A Windows program of this project takes its command line and its file names
# in UTF-8, as it keeps them inside: the manifest sets the process's code page
# to UTF-8 (Windows 10 1903 and later, and Wine).
function(tellurin_utf8_on_windows target)
  if(MINGW)
    enable_language(RC)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/utf8.rc)
  elseif(MSVC)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/utf8.manifest)
  endif()
endfunction()
