# The sources of the POSIX file operations, free of Qt, for the main project
# and for the fuzz target, which is configured on its own (fuzz/run-fuzz.sh).
set(VELMORA_FILEOPS_SOURCES
    fileoperations.cpp fileoperations.h filedescriptor.h
    atomicwrite.cpp filecopy.cpp filemove.cpp
    fileidentity.cpp fileidentity.h
    filenode.cpp filenode.h
    filestatus.cpp filestatus.h
    filesteps.cpp filesteps.h
    temporaryfile.cpp temporaryfile.h
)
list(TRANSFORM VELMORA_FILEOPS_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
