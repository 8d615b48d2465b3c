# The sources of dng.dylib, for the main project and for the fuzz target,
# which is configured on its own (fuzz/run-fuzz.sh).
set(VELMORA_PROFILELIB_SOURCES
    api.cpp dngapi.h
    buffersource.h byteorder.h bytesource.h
    filesource.cpp filesource.h
    handletable.cpp handletable.h
    illuminants.cpp illuminants.h
    nativepath.cpp nativepath.h
    profile.cpp profile.h
    profilefile.cpp profilefile.h
    reader.cpp reader.h
    writer.cpp writer.h
)
list(TRANSFORM VELMORA_PROFILELIB_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
