// The open profiles by handle. A profile keeps only what the getters answer
// and the identity of the file it was read from; saving reads the file again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "profilefile.h"

namespace dcp {

struct OpenProfile
{
    std::string path; // the file read, as the file system names it
    FileIdentity identity;
    std::string cameraModel;
    std::string profileName;
    std::string illuminant1;
    std::string illuminant2;
    bool nameChanged = false;
};

class HandleTable
{
public:
    // A new handle, never one given out before; 0 once handles run out.
    int32_t add(OpenProfile profile);
    // The profile of a live handle; nullptr otherwise.
    OpenProfile *find(int32_t handle);
    void remove(int32_t handle);

private:
    std::unordered_map<int32_t, OpenProfile> m_profiles;
    int32_t m_last = 0;
};

} // namespace dcp
