// Hand-made profiles at the library's limits: ones the reader accepts but a
// careless writer would turn into files the reader refuses, or into
// gigabytes, and malformed ones a careless reader would accept. Shared by the
// library's tests and the fuzzing seeds.
#pragma once

#include <QByteArray>

#include "dcpwriter.h"

namespace HostileProfiles {

// `entries` entries, as many as the file may hold, none of them a
// ProfileName: a name set adds one more.
QByteArray withoutName(int entries);

// `entries` values of type UNDEFINED and `bytes` bytes each, all lying at one
// place in the file: small on disk, `entries` x `bytes` when each is written out.
QByteArray sharedValues(int entries, quint32 bytes);

// A profile whose file ends right after its last entry: the 4-byte offset of
// a next IFD that closes every IFD lies past the end.
QByteArray endingAtItsLastEntry(DcpWriter::ByteOrder order);

} // namespace HostileProfiles
