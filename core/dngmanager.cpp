/*
 * Keeps the active and disabled profile folders and the profile records of the last refresh as
 * shared namespace state, and offers the steps run over them: listing a folder's profiles while
 * gathering camera models, checking a name against the records, sweeping leftover temporary files
 * from both folders, and release, which empties all three.
 */
#include "core/dngmanager.h"

#include <QSet>

#include "framework/temporaryfile.h"

namespace DNGManager {

FolderItem DNGFolder;
FolderItem DNGDisabled;
std::vector<DNGPtr> Profiles;

bool hasProfileSuffix(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".dcp"), Qt::CaseInsensitive);
}

std::vector<DNGPtr> listProfiles(const FolderItem &folder, QStringList &cameras)
{
    std::vector<DNGPtr> result;
    if (folder.isNull())
        return result;
    // The models already listed, letter case folded: one look-up per profile
    // rather than a comparison with every model.
    QSet<QString> listed;
    for (const QString &camera : std::as_const(cameras))
        listed.insert(camera.toCaseFolded());
    // Count() reads the folder; reading it once keeps a large folder's walk linear.
    const int count = folder.Count();
    // Folder items are numbered from 1 to Count, not from 0.
    for (int i = 1; i <= count; ++i) {
        if (!hasProfileSuffix(folder.Item(i).Name()))
            continue;
        const DNGPtr profile = std::make_shared<DNG>(folder.Item(i));
        result.push_back(profile);
        const QString camera = profile->cameraModel().trimmed();
        // The first spelling met is the one appended: "EOS R5" and then "eos r5 " add only "EOS
        // R5".
        if (!listed.contains(camera.toCaseFolded())) {
            listed.insert(camera.toCaseFolded());
            cameras.append(camera);
        }
    }
    return result;
}

bool profileExists(const QString &name)
{
    for (size_t i = 0; i < Profiles.size(); ++i) {
        if (Profiles[i]->cameraProfileName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void removeLeftoverTemporaryFiles()
{
    for (const FolderItem &folder : { DNGFolder, DNGDisabled }) {
        if (!folder.isNull())
            TemporaryFile::removeLeftovers(folder.path());
    }
}

void release()
{
    // Records still held elsewhere through their shared pointers outlive clear(); only this list
    // lets go of them.
    DNGDisabled = FolderItem();
    DNGFolder = FolderItem();
    Profiles.clear();
}

} // namespace DNGManager
