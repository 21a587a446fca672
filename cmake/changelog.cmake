# Reads CHANGELOG.md, the one record of the releases, into the package's
# changelog and the AppStream <releases> of the metainfo, so the two can
# never disagree.
#
# tarnwell_read_changelog(FILE PACKAGE MAINTAINER) sets, in the caller's scope:
#   TARNWELL_RELEASES_XML    the <releases> element, newest first
#   TARNWELL_DEBIAN_CHANGELOG the same releases in Debian's changelog format
#   TARNWELL_RELEASE_VERSION the newest release's version
#   TARNWELL_RELEASE_EPOCH   its date as seconds since 1970 (midnight UTC),
#                            the package's time when there is no git history
#
# A release is "## VERSION (YYYY-MM-DD)", then paragraphs and "- " items;
# an item goes on in lines indented by two spaces. Text before the first
# release is the file's own introduction and is left out.

# Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's
# days_from_civil), to give the release date as an epoch without a clock.
function(tarnwell_days_from_civil year month day out)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR shifted "${month} + 9")
  else()
    math(EXPR shifted "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${shifted} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

function(tarnwell_read_changelog file package maintainer)
  file(READ ${file} text)
  # No list separators for CMake to split on: a stand-in that no text holds,
  # put back once the lines are joined again.
  string(REPLACE ";" "<semicolon>" text "${text}")
  # Code marks are for reading the file; the releases show plain text.
  string(REPLACE "`" "" text "${text}")
  string(REGEX MATCHALL "[^\n]*\n" lines "${text}\n")

  set(xml "")
  set(debian "")
  set(versions "")
  set(in_release OFF)
  set(open "") # the open block of the release: "", "p" or "li"
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t\r\n]+$" "" line "${line}")
    # XML's own characters.
    string(REPLACE "&" "&amp;" escaped "${line}")
    string(REPLACE "<" "&lt;" escaped "${escaped}")
    string(REPLACE ">" "&gt;" escaped "${escaped}")
    string(REPLACE "&lt;semicolon&gt;" "<semicolon>" escaped "${escaped}")
    if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
      set(version ${CMAKE_MATCH_1})
      set(date_parts ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
      if(in_release)
        _tarnwell_close_release()
      endif()
      if(NOT versions)
        set(newest_version ${version})
        set(newest_date ${date_parts})
      endif()
      list(APPEND versions ${version})
      list(JOIN date_parts "-" date)
      _tarnwell_debian_date(${date_parts} debian_date)
      string(APPEND xml "    <release version=\"${version}\" date=\"${date}\">\n      <description>\n")
      string(APPEND debian "${package} (${version}) unstable; urgency=medium\n")
      set(in_release ON)
      set(open "")
    elseif(line MATCHES "^##")
      message(FATAL_ERROR "${file}: a release heading must read '## VERSION (YYYY-MM-DD)': '${line}'")
    elseif(NOT in_release)
      # The introduction.
    elseif(line STREQUAL "")
      _tarnwell_close_block()
    elseif(line MATCHES "^- (.*)$")
      set(raw "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^- " "" item "${escaped}")
      if(open STREQUAL "p")
        _tarnwell_close_block()
      endif()
      if(open STREQUAL "li")
        string(APPEND xml "</li>\n")
      else()
        string(APPEND xml "        <ul>\n")
        string(APPEND debian "\n")
      endif()
      string(APPEND xml "          <li>${item}")
      string(APPEND debian "  * ${raw}\n")
      set(open "li")
    elseif(line MATCHES "^  +(.*)$" AND open STREQUAL "li")
      set(raw "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^ +" "" continued "${escaped}")
      string(APPEND xml " ${continued}")
      string(APPEND debian "    ${raw}\n")
    else()
      string(REGEX REPLACE "^ +" "" line "${line}")
      string(REGEX REPLACE "^ +" "" escaped "${escaped}")
      if(open STREQUAL "li")
        _tarnwell_close_block()
      endif()
      if(open STREQUAL "p")
        string(APPEND xml " ${escaped}")
      else()
        string(APPEND xml "        <p>${escaped}")
        string(APPEND debian "\n")
        set(open "p")
      endif()
      string(APPEND debian "  ${line}\n")
    endif()
  endforeach()
  if(NOT in_release)
    message(FATAL_ERROR "${file} names no release")
  endif()
  _tarnwell_close_release()

  list(GET newest_date 0 year)
  list(GET newest_date 1 month)
  list(GET newest_date 2 day)
  tarnwell_days_from_civil(${year} ${month} ${day} days)
  math(EXPR epoch "${days} * 86400")

  string(REPLACE "<semicolon>" ";" xml "${xml}")
  string(REPLACE "<semicolon>" ";" debian "${debian}")
  set(TARNWELL_RELEASES_XML "  <releases>\n${xml}  </releases>" PARENT_SCOPE)
  set(TARNWELL_DEBIAN_CHANGELOG "${debian}" PARENT_SCOPE)
  set(TARNWELL_RELEASE_VERSION ${newest_version} PARENT_SCOPE)
  set(TARNWELL_RELEASE_EPOCH ${epoch} PARENT_SCOPE)
endfunction()

# A date as a Debian changelog's trailer writes it: "Tue, 22 Dec 2026".
function(_tarnwell_debian_date year month day out)
  tarnwell_days_from_civil(${year} ${month} ${day} days)
  # 1970-01-01 was a Thursday.
  math(EXPR weekday "(${days} + 4) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year}" PARENT_SCOPE)
endfunction()

# Ends the open paragraph or list of the release being read.
macro(_tarnwell_close_block)
  if(open STREQUAL "p")
    string(APPEND xml "</p>\n")
  elseif(open STREQUAL "li")
    string(APPEND xml "</li>\n        </ul>\n")
  endif()
  set(open "")
endmacro()

macro(_tarnwell_close_release)
  _tarnwell_close_block()
  string(APPEND xml "      </description>\n    </release>\n")
  string(APPEND debian "\n -- ${maintainer}  ${debian_date} 00:00:00 +0000\n\n")
endmacro()
