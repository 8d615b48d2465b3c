# Lays out FROM as TO, leaving nothing in TO that FROM lacks, then writes
# DEPFILE for STAMP naming FROM and every folder and file in it: the build
# copies again when one of them changes or goes, or when a folder gains an
# entry, and needs no configuring to see any of that.
#   cmake -DFROM=<folder> -DTO=<folder> -DSTAMP=<file> -DDEPFILE=<file> -P copyfolder.cmake
file(REMOVE_RECURSE "${TO}")
file(COPY "${FROM}/" DESTINATION "${TO}")

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${FROM}/*")
set(depfile "${STAMP}:")
foreach(entry IN ITEMS "${FROM}" ${entries})
    string(REPLACE " " "\\ " entry "${entry}")
    string(APPEND depfile " \\\n  ${entry}")
endforeach()
file(WRITE "${DEPFILE}" "${depfile}\n")
file(TOUCH "${STAMP}")
