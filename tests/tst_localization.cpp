/*
 * Checks the translatable texts of DefaultLocalization and Localization. With no translator
 * installed, each read function in the table must return its English text. With a translator
 * installed, only the function whose key matches may change. The texts table ties each key to the
 * function that reads it and to the English expected, and the data-driven test walks that table by
 * index. OneTextTranslator acts as a loaded translation file that answers one key and nothing
 * else, so installing it shows which key a read function asks for.
 */
#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include "core/localization.h"

namespace {

using TextFunction = QString (*)();

// One row of the table: the lookup key as a translation file would hold it, the function under
// test, and the English it must return when no translation applies.
struct Text
{
    // Also used as the data row tag, so a failing row names its text by key.
    const char *key;
    // A plain function pointer taking no arguments. Each call looks the text up again, which is
    // why installing a translator changes the results of later calls.
    TextFunction read;
    // Decoded as UTF-8 before it is compared in englishWithoutTranslation.
    const char *english;
};

// Some entries share their English: KlExportDNGProfiles and kLExportDNGProfilesTitle both read
// "Export DNG Profiles". Comparing English alone cannot tell which key a function uses, so
// eachReadLooksUpItsOwnKey covers that case.
const Text texts[] = {
    { "DefaultLocalization.klActionCannotBeUndone", DefaultLocalization::klActionCannotBeUndone, "This action cannot be undone." },
    { "DefaultLocalization.klCancel", DefaultLocalization::klCancel, "Cancel" },
    { "DefaultLocalization.klAbout", DefaultLocalization::klAbout, "About" },
    { "DefaultLocalization.klNA", DefaultLocalization::klNA, "NA" },
    { "DefaultLocalization.klSelect", DefaultLocalization::klSelect, "Select" },
    { "DefaultLocalization.kLSelectAll", DefaultLocalization::kLSelectAll, "Select All" },
    { "Localization.klCameraLabel", Localization::klCameraLabel, "Camera:" },
    { "Localization.klSearchForProfileLabel", Localization::klSearchForProfileLabel, "Search for Profile:" },
    { "Localization.klEnabled", Localization::klEnabled, "Enabled" },
    { "Localization.klName", Localization::klName, "Name" },
    { "Localization.klCamera", Localization::klCamera, "Camera" },
    { "Localization.klIlluminant1", Localization::klIlluminant1, "Illuminant 1" },
    { "Localization.klCreated", Localization::klCreated, "Created" },
    { "Localization.klDNGProfileImortMessage", Localization::klDNGProfileImortMessage,
      "The following DNG Profiles were not imported.\x0D"
      "Profiles with duplicate names already exist the system, either in the active or inactive folder." },
    { "Localization.klDNGProfileImportTitle", Localization::klDNGProfileImportTitle, "DNG Profile Import Conflict" },
    { "Localization.klDeleteDNGProfileWarning", Localization::klDeleteDNGProfileWarning, "Are you sure you want to delete the selected DNG Profiles?" },
    { "Localization.klAllCameras", Localization::klAllCameras, "All Cameras" },
    { "Localization.klDuplicateFileNameErrorMessage", Localization::klDuplicateFileNameErrorMessage, "A profile with this name already exists. All profiles must have a unique name." },
    { "Localization.klNameTooLongErrorMessage", Localization::klNameTooLongErrorMessage, "This name is too long to be used as a file name. Please choose a shorter name." },
    { "Localization.klProfileChangedErrorMessage", Localization::klProfileChangedErrorMessage, "The profile was changed or removed by another program. Please reload the profiles and try again." },
    { "Localization.klFolderNotWritableErrorMessage", Localization::klFolderNotWritableErrorMessage, "The profile could not be renamed because its folder cannot be written to." },
    { "Localization.klNotAProfileErrorMessage", Localization::klNotAProfileErrorMessage, "The profile could not be renamed because its file cannot be read as a DNG profile." },
    { "Localization.klNameNotWrittenErrorMessage", Localization::klNameNotWrittenErrorMessage, "The profile file was renamed, but the new name could not be written into the profile." },
    { "Localization.klFileExistsErrorMessage", Localization::klFileExistsErrorMessage, "One ore more profiles already exist in this location with the same name. Please select a different location." },
    { "Localization.klSelectSaveProfile", Localization::klSelectSaveProfile, "Select a location to save the selected profiles" },
    { "Localization.kLExportDNGProfilesTitle", Localization::kLExportDNGProfilesTitle, "Export DNG Profiles" },
    { "Localization.kLReloadProfiles", Localization::kLReloadProfiles, "Reload Profiles" },
    { "Localization.kLOpenDNGProfileFolder", Localization::kLOpenDNGProfileFolder, "Open DNG Profile Folder" },
    { "Localization.KlExportDNGProfiles", Localization::KlExportDNGProfiles, "Export DNG Profiles" },
    { "Localization.klRenameProfile", Localization::klRenameProfile, "Rename Profile" },
    { "Localization.klEnableSelection", Localization::klEnableSelection, "Enable Selection" },
    { "Localization.KLDisableSelection", Localization::KLDisableSelection, "Disable Selection" },
    { "Localization.klUserManualNotFound", Localization::klUserManualNotFound, "The user manual was not found. Please reinstall this software." },
    { "Localization.kLang", Localization::kLang, "EN" },
    { "Localization.klFile", Localization::klFile, "File" },
    { "Localization.klEdit", Localization::klEdit, "Edit" },
    { "Localization.klIlluminant2", Localization::klIlluminant2, "Illuminant 2" },
    { "Localization.klQuit", Localization::klQuit, "Quit" },
    { "Localization.klUndo", Localization::klUndo, "Undo" },
    { "Localization.klCut", Localization::klCut, "Cut" },
    { "Localization.klCopy", Localization::klCopy, "Copy" },
    { "Localization.klPaste", Localization::klPaste, "Paste" },
    { "Localization.klDeleteString", Localization::klDeleteString, "Delete" },
    { "Localization.klHelp", Localization::klHelp, "Help" },
    { "Localization.klUserManual", Localization::klUserManual, "User Manual" },
    { "Localization.klDNGProfileExportFailedMessage", Localization::klDNGProfileExportFailedMessage, "The following DNG Profiles were not exported." },
    { "Localization.klDNGProfileDeleteFailedMessage", Localization::klDNGProfileDeleteFailedMessage, "The following DNG Profiles were not deleted." },
    { "Localization.klDNGProfileImportFailedMessage", Localization::klDNGProfileImportFailedMessage, "The following DNG Profiles were not imported because they could not be copied." },
    { "Localization.klDNGProfileEnableFailedMessage", Localization::klDNGProfileEnableFailedMessage, "The following DNG Profiles were not enabled." },
    { "Localization.klDNGProfileDisableFailedMessage", Localization::klDNGProfileDisableFailedMessage, "The following DNG Profiles were not disabled." },
    { "Localization.klMoreFilesNotListed", Localization::klMoreFilesNotListed, "And %1 more, listed under Show Details." },
    { "Localization.klPermissionDeniedReason", Localization::klPermissionDeniedReason, "Permission was denied." },
    { "Localization.klReadOnlyDiskReason", Localization::klReadOnlyDiskReason, "The disk is read-only." },
    { "Localization.klDiskFullReason", Localization::klDiskFullReason, "There is not enough space on the disk." },
    { "Localization.klFileNotFoundReason", Localization::klFileNotFoundReason, "The file was not found." },
    { "Localization.klNotARegularFileReason", Localization::klNotARegularFileReason, "It is not a profile file but a pipe, device, socket or folder." },
    { "Localization.klUserManualNotOpened", Localization::klUserManualNotOpened, "The user manual could not be opened. Please install an application that opens PDF documents." },
    { "Localization.klDNGProfileFolderNotOpened", Localization::klDNGProfileFolderNotOpened, "The DNG Profile folder could not be opened. Please install a file manager." },
    { "Localization.klWebsiteNotOpened", Localization::klWebsiteNotOpened, "The web site could not be opened. Please visit %1 in a web browser." },
};

// Translates exactly one id, as a loaded translation file for the user's
// language would.
class OneTextTranslator : public QTranslator
{
public:
    // Takes the id and the translation by value and moves them into the members.
    OneTextTranslator(QByteArray id, QString translation)
        : m_id(std::move(id)), m_translation(std::move(translation))
    {
    }
    // A QTranslator with no file loaded reports itself empty; this one reports otherwise because
    // it answers from its members instead of a file.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural count are ignored. Only the source text, which the read
    // functions pass as their key, is matched.
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        // An empty result means this translator has no text for the id. eachReadLooksUpItsOwnKey
        // checks that the title read then keeps its English.
        return m_id == sourceText ? m_translation : QString();
    }

private:
    // Compared with the incoming const char* byte for byte through QByteArray's operator==.
    QByteArray m_id;
    QString m_translation;
};

} // namespace

class LocalizationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per table entry, tagged with its key. The row holds only an index, so the function
    // pointer never has to be a test data type.
    void englishWithoutTranslation_data()
    {
        QTest::addColumn<int>("index");
        // std::size counts the array's entries at compile time; the cast matches the int loop
        // index.
        for (int i = 0; i < int(std::size(texts)); ++i)
            QTest::newRow(texts[i].key) << i;
    }

    // Runs with no translator installed, so every read must fall back to its English.
    void englishWithoutTranslation()
    {
        QFETCH(int, index);
        // The carriage return inside the import-conflict entry is part of the expected text and
        // must match exactly.
        QCOMPARE(texts[index].read(), QString::fromUtf8(texts[index].english));
    }

    // Two reads with the same English prove that lookup is by key. A translator for
    // KlExportDNGProfiles must change that read and leave kLExportDNGProfilesTitle in English.
    void eachReadLooksUpItsOwnKey()
    {
        QCOMPARE(Localization::KlExportDNGProfiles(), QStringLiteral("Export DNG Profiles"));
        {
            // Scoped to this block so that it is removed before it is destroyed.
            OneTextTranslator german("Localization.KlExportDNGProfiles", QStringLiteral("DNG-Profile exportieren"));
            QCoreApplication::installTranslator(&german);
            QCOMPARE(Localization::KlExportDNGProfiles(), QStringLiteral("DNG-Profile exportieren"));
            QCOMPARE(Localization::kLExportDNGProfilesTitle(), QStringLiteral("Export DNG Profiles"));
            // Removed while the object still exists, so the application never keeps a pointer to a
            // destroyed translator.
            QCoreApplication::removeTranslator(&german);
        }
        // Once the translator is removed, the read gives its English again.
        QCOMPARE(Localization::KlExportDNGProfiles(), QStringLiteral("Export DNG Profiles"));
    }
};

// Uses a QCoreApplication only: installTranslator needs an application object, but no widgets are
// needed.
QTEST_GUILESS_MAIN(LocalizationTest)
#include "tst_localization.moc"
