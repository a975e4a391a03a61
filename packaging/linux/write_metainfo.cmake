# Writes the editor's AppStream metainfo from its template. Included by the build, or run alone:
#   cmake -DOUTPUT=FILE -DVERSION=1.1.0 -DRELEASE_DATE=YYYY-MM-DD -DAPPSTREAM_ID=ID
#         [-DSCREENSHOT_URL=https://...] -P write_metainfo.cmake
# The screenshot is listed only with a public address to fetch it from.
set(METAINFO_SCREENSHOTS "")
if(SCREENSHOT_URL)
    if(NOT SCREENSHOT_URL MATCHES "^https://[^ <>\"']+$")
        message(FATAL_ERROR "The screenshot's address must be an https address: ${SCREENSHOT_URL}")
    endif()
    string(REPLACE "&" "&amp;" screenshot_url "${SCREENSHOT_URL}")
    set(METAINFO_SCREENSHOTS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>The editor with a loaded system.cfg</caption>
      <image>${screenshot_url}</image>
    </screenshot>
  </screenshots>")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/syseditor.metainfo.xml.in ${OUTPUT} @ONLY)
