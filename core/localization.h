// The program's user-visible texts. Each is looked up anew at every read
// under its key ("Localization.klCameraLabel") through Qt's translation
// system, and answers its English text when there is no translation.
#pragma once

#include <QString>

// Looks up `key`, answering `english` when no translation holds it.
QString localizedText(const char *key, const char *english);

namespace DefaultLocalization {
QString klActionCannotBeUndone();
QString klCancel();
QString klAbout();
QString klNA();
QString klSelect();
QString kLSelectAll();
} // namespace DefaultLocalization

namespace Localization {
QString klCameraLabel();
QString klSearchForProfileLabel();
QString klEnabled();
QString klName();
QString klCamera();
QString klIlluminant1();
QString klCreated();
QString klDNGProfileImortMessage();
QString klDNGProfileImportTitle();
QString klDeleteDNGProfileWarning();
QString klAllCameras();
QString klDuplicateFileNameErrorMessage();
QString klNameTooLongErrorMessage();
QString klProfileChangedErrorMessage();
QString klFolderNotWritableErrorMessage();
QString klNotAProfileErrorMessage();
QString klNameNotWrittenErrorMessage();
QString klFileExistsErrorMessage();
QString klSelectSaveProfile();
QString kLExportDNGProfilesTitle();
QString kLReloadProfiles();
QString kLOpenDNGProfileFolder();
QString KlExportDNGProfiles();
QString klRenameProfile();
QString klEnableSelection();
QString KLDisableSelection();
QString klUserManualNotFound();
QString kLang();
QString klFile();
QString klEdit();
QString klIlluminant2();
QString klQuit();
QString klUndo();
QString klCut();
QString klCopy();
QString klPaste();
QString klDeleteString();
QString klHelp();
QString klUserManual();
// Commands that could not do all they were asked, and why.
QString klDNGProfileExportFailedMessage();
QString klDNGProfileDeleteFailedMessage();
QString klDNGProfileImportFailedMessage();
QString klDNGProfileEnableFailedMessage();
QString klDNGProfileDisableFailedMessage();
QString klMoreFilesNotListed();
QString klPermissionDeniedReason();
QString klReadOnlyDiskReason();
QString klDiskFullReason();
QString klFileNotFoundReason();
QString klNotARegularFileReason();
QString klUserManualNotOpened();
QString klDNGProfileFolderNotOpened();
QString klWebsiteNotOpened();
} // namespace Localization
