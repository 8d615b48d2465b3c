// The floor under reading a set of profiles: with plain system calls, list the
// folders and, for every profile file, read its header, its IFD and the values
// of the four fields the list shows, and nothing else.
#pragma once

#include <string>
#include <vector>

class FloorRead
{
public:
    // The four fields of every profile in the folders; answers how many
    // profiles had all of them.
    static int readFolders(const std::vector<std::string> &folders);

    struct Fields
    {
        std::string cameraModel;
        std::string profileName;
        int illuminant1 = 0;
        int illuminant2 = 0;
    };
    // False when the file is not a profile with a camera model.
    static bool readProfile(const std::string &path, Fields &fields);
};
