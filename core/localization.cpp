/*
 * Defines each user-visible text as a function that asks Qt's translation system for its key and
 * falls back to the English literal given beside it. A macro writes one such function per text,
 * building the key from the namespace and function names, so that a key always matches the
 * function a caller writes. Nothing is cached: each call translates again, so a translator
 * installed later shows on the next read.
 */
#include "core/localization.h"

#include <QCoreApplication>

// Both arguments are literals passed by the macro, so they live for the whole program. The English
// text is decoded as UTF-8 and may hold characters beyond ASCII; the key is compared as Latin-1,
// which suits the ASCII names the macro builds.
QString localizedText(const char *key, const char *english)
{
    // qtTrId answers its id unchanged when no installed translator has a text for it, which is how
    // a missing translation shows itself here.
    const QString translated = qtTrId(key);
    // With no translator, DefaultLocalization.klCancel gets back its own key, the two match, and
    // "Cancel" is answered. A translation whose text happens to equal its key is taken as missing,
    // and the English text is shown instead.
    return translated == QLatin1String(key) ? QString::fromUtf8(english) : translated;
}

// One function per text; its key is the module's name, a point and its own name.
#define VELMORA_TEXT(module, name, english) \
    QString module::name() { return localizedText(#module "." #name, english); }

// #module "." #name joins three literals at compile time, so this line makes
// DefaultLocalization::klActionCannotBeUndone() look up
// "DefaultLocalization.klActionCannotBeUndone". A text not declared in its namespace in the header
// fails to compile. Texts holding %1, such as klMoreFilesNotListed and klWebsiteNotOpened, are
// answered with the placeholder still in them; the caller fills it with QString::arg after
// translation.
VELMORA_TEXT(DefaultLocalization, klActionCannotBeUndone, "This action cannot be undone.")
VELMORA_TEXT(DefaultLocalization, klCancel, "Cancel")
VELMORA_TEXT(DefaultLocalization, klAbout, "About")
VELMORA_TEXT(DefaultLocalization, klNA, "NA")
VELMORA_TEXT(DefaultLocalization, klSelect, "Select")
VELMORA_TEXT(DefaultLocalization, kLSelectAll, "Select All")

VELMORA_TEXT(Localization, klCameraLabel, "Camera:")
VELMORA_TEXT(Localization, klSearchForProfileLabel, "Search for Profile:")
VELMORA_TEXT(Localization, klEnabled, "Enabled")
VELMORA_TEXT(Localization, klName, "Name")
VELMORA_TEXT(Localization, klCamera, "Camera")
VELMORA_TEXT(Localization, klIlluminant1, "Illuminant 1")
VELMORA_TEXT(Localization, klCreated, "Created")
VELMORA_TEXT(Localization, klDNGProfileImortMessage,
             "The following DNG Profiles were not imported.\r"
             "Profiles with duplicate names already exist the system, either in the active or "
             "inactive folder.")
VELMORA_TEXT(Localization, klDNGProfileImportTitle, "DNG Profile Import Conflict")
VELMORA_TEXT(Localization, klDeleteDNGProfileWarning,
             "Are you sure you want to delete the selected DNG Profiles?")
VELMORA_TEXT(Localization, klAllCameras, "All Cameras")
VELMORA_TEXT(Localization, klDuplicateFileNameErrorMessage,
             "A profile with this name already exists. All profiles must have a unique name.")
VELMORA_TEXT(Localization, klNameTooLongErrorMessage,
             "This name is too long to be used as a file name. Please choose a shorter name.")
VELMORA_TEXT(Localization, klProfileChangedErrorMessage,
             "The profile was changed or removed by another program. Please reload the profiles "
             "and try again.")
VELMORA_TEXT(Localization, klFolderNotWritableErrorMessage,
             "The profile could not be renamed because its folder cannot be written to.")
VELMORA_TEXT(Localization, klNotAProfileErrorMessage,
             "The profile could not be renamed because its file cannot be read as a DNG profile.")
VELMORA_TEXT(Localization, klNameNotWrittenErrorMessage,
             "The profile file was renamed, but the new name could not be written into the profile.")
VELMORA_TEXT(Localization, klFileExistsErrorMessage,
             "One ore more profiles already exist in this location with the same name. Please "
             "select a different location.")
VELMORA_TEXT(Localization, klSelectSaveProfile, "Select a location to save the selected profiles")
VELMORA_TEXT(Localization, kLExportDNGProfilesTitle, "Export DNG Profiles")
VELMORA_TEXT(Localization, kLReloadProfiles, "Reload Profiles")
VELMORA_TEXT(Localization, kLOpenDNGProfileFolder, "Open DNG Profile Folder")
VELMORA_TEXT(Localization, KlExportDNGProfiles, "Export DNG Profiles")
VELMORA_TEXT(Localization, klRenameProfile, "Rename Profile")
VELMORA_TEXT(Localization, klEnableSelection, "Enable Selection")
VELMORA_TEXT(Localization, KLDisableSelection, "Disable Selection")
VELMORA_TEXT(Localization, klUserManualNotFound,
             "The user manual was not found. Please reinstall this software.")
VELMORA_TEXT(Localization, kLang, "EN")
VELMORA_TEXT(Localization, klFile, "File")
VELMORA_TEXT(Localization, klEdit, "Edit")
VELMORA_TEXT(Localization, klIlluminant2, "Illuminant 2")
VELMORA_TEXT(Localization, klQuit, "Quit")
VELMORA_TEXT(Localization, klUndo, "Undo")
VELMORA_TEXT(Localization, klCut, "Cut")
VELMORA_TEXT(Localization, klCopy, "Copy")
VELMORA_TEXT(Localization, klPaste, "Paste")
VELMORA_TEXT(Localization, klDeleteString, "Delete")
VELMORA_TEXT(Localization, klHelp, "Help")
VELMORA_TEXT(Localization, klUserManual, "User Manual")
VELMORA_TEXT(Localization, klDNGProfileExportFailedMessage, "The following DNG Profiles were not exported.")
VELMORA_TEXT(Localization, klDNGProfileDeleteFailedMessage, "The following DNG Profiles were not deleted.")
VELMORA_TEXT(Localization, klDNGProfileImportFailedMessage,
             "The following DNG Profiles were not imported because they could not be copied.")
VELMORA_TEXT(Localization, klDNGProfileEnableFailedMessage, "The following DNG Profiles were not enabled.")
VELMORA_TEXT(Localization, klDNGProfileDisableFailedMessage, "The following DNG Profiles were not disabled.")
VELMORA_TEXT(Localization, klMoreFilesNotListed, "And %1 more, listed under Show Details.")
VELMORA_TEXT(Localization, klPermissionDeniedReason, "Permission was denied.")
VELMORA_TEXT(Localization, klReadOnlyDiskReason, "The disk is read-only.")
VELMORA_TEXT(Localization, klDiskFullReason, "There is not enough space on the disk.")
VELMORA_TEXT(Localization, klFileNotFoundReason, "The file was not found.")
VELMORA_TEXT(Localization, klNotARegularFileReason, "It is not a profile file but a pipe, device, socket or folder.")
VELMORA_TEXT(Localization, klUserManualNotOpened,
             "The user manual could not be opened. Please install an application that opens PDF documents.")
VELMORA_TEXT(Localization, klDNGProfileFolderNotOpened,
             "The DNG Profile folder could not be opened. Please install a file manager.")
VELMORA_TEXT(Localization, klWebsiteNotOpened,
             "The web site could not be opened. Please visit %1 in a web browser.")
