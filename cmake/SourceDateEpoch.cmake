# One time for the whole build, so that two builds of one commit give the
# same bytes: SOURCE_DATE_EPOCH as whoever builds gives it, else the last
# commit's time. It dates the about box, the package's files and the top
# entry of its changelog. Sets KELVORA_SOURCE_DATE_EPOCH, and the variable
# in the environment of CMake itself, which string(TIMESTAMP) then follows.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KELVORA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    set(KELVORA_SOURCE_DATE_FROM "SOURCE_DATE_EPOCH")
    if(NOT KELVORA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${KELVORA_SOURCE_DATE_EPOCH}\"; give the seconds since 1970")
    endif()
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE KELVORA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE git_result ERROR_QUIET)
        # A new commit configures again, for the new time.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE git_head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(EXISTS "${git_head_log}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_head_log}")
        endif()
        set(KELVORA_SOURCE_DATE_FROM "the last commit")
    endif()
endif()
if(NOT KELVORA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    string(TIMESTAMP KELVORA_SOURCE_DATE_EPOCH "%s" UTC)
    message(WARNING "Neither SOURCE_DATE_EPOCH nor git history gives this build a time; "
        "it takes the clock's, so a rebuild will differ. Give SOURCE_DATE_EPOCH (seconds since 1970).")
    set(KELVORA_SOURCE_DATE_FROM "the clock")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${KELVORA_SOURCE_DATE_EPOCH})
string(TIMESTAMP KELVORA_SOURCE_DATE "%Y-%m-%d %H:%M:%S UTC" UTC)
message(STATUS "Build time: ${KELVORA_SOURCE_DATE}, from ${KELVORA_SOURCE_DATE_FROM}")
