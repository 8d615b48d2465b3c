// The profile list's rows and the camera popup's entries: every profile of
// both folders that passes the camera filter and the search, in the order of
// their names, with the selected records kept selected across rebuilds.
#include "windows/velmorawindow.h"

#include <unordered_map>
#include <unordered_set>

#include <QDateTime>
#include <QLineEdit>
#include <QLocale>

#include "controls/cvpopupmenu.h"
#include "core/dngmanager.h"
#include "core/localization.h"
#include "core/preferencefile.h"
#include "framework/filesystemsnapshot.h"
#include "framework/graphics.h"
#include "framework/listbox.h"

namespace {

const QString Unknown = QStringLiteral("Unknown");

// Formatting for the locale costs microseconds and a rebuild formats
// thousands of dates, most of them the same at every rebuild: each text is
// made once, keyed by the local date and time it shows.
QString creationText(const QDateTime &created)
{
    constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;
    constexpr size_t MaxKept = 1 << 16;
    static std::unordered_map<qint64, QString> texts;
    const qint64 shown = created.date().toJulianDay() * MSecsPerDay + created.time().msecsSinceStartOfDay();
    if (const auto known = texts.find(shown); known != texts.end())
        return known->second;
    if (texts.size() >= MaxKept)
        texts.clear();
    const QLocale locale;
    const QString text = locale.toString(created.date(), QLocale::ShortFormat) + QStringLiteral("  ")
        + locale.toString(created.time(), QLocale::ShortFormat);
    texts.emplace(shown, text);
    return text;
}

} // namespace

bool VelmoraWindow::nameDiffersFromFile(const QString &name, const FolderItem &file)
{
    if (file.isNull())
        return false;
    const QString fileName = file.Name();
    const QStringView stem = QStringView(fileName).left(fileName.size() - 4);
    // Most names equal their files exactly; letter case is compared only then.
    return name != stem && name.compare(stem, Qt::CaseInsensitive) != 0;
}

void VelmoraWindow::refreshDNGList()
{
    // The folders are read once for the whole rebuild.
    const FileSystemSnapshot snapshot;
    const QString camera = CameraFilter->ListIndex() > -1 ? CameraFilter->Text() : QString();
    ProfileList->DeleteAllRows();
    CameraFilter->DeleteAllRows();
    DNGManager::Profiles.clear();
    profileOrder.forget();
    if (DNGManager::DNGFolder.isNull() || !DNGManager::DNGFolder.Exists()) {
        EnableMenuItems();
        return;
    }

    QStringList cameras;
    DNGManager::Profiles = DNGManager::listProfiles(DNGManager::DNGFolder, cameras);
    const std::vector<DNGPtr> disabled = DNGManager::listProfiles(DNGManager::DNGDisabled, cameras);
    DNGManager::Profiles.insert(DNGManager::Profiles.end(), disabled.begin(), disabled.end());

    CameraFilter->addRow(Localization::klAllCameras());
    for (const QString &model : std::as_const(cameras))
        CameraFilter->addRow(model.trimmed());
    selectCamera(camera);
    if (CameraFilter->ListIndex() == -1)
        CameraFilter->ListIndex(0);
}

void VelmoraWindow::selectCamera(const QString &camera)
{
    if (camera.isEmpty())
        return;
    for (int i = 0; i < CameraFilter->ListCount(); ++i) {
        if (CameraFilter->List(i).compare(camera, Qt::CaseInsensitive) == 0) {
            CameraFilter->ListIndex(i);
            return;
        }
    }
}

void VelmoraWindow::CameraFilter_Change()
{
    preferences().StringValue(QStringLiteral("CameraSelection"), CameraFilter->List(CameraFilter->ListIndex()));
    displayProfiles();
}

void VelmoraWindow::Filter_TextChange()
{
    displayProfiles();
}

void VelmoraWindow::displayProfiles()
{
    const FileSystemSnapshot snapshot;
    if (CameraFilter->ListIndex() == -1)
        return;
    const QString camera = CameraFilter->ListIndex() == 0 ? QString() : CameraFilter->Text();
    const QString search = Filter->text().trimmed().toLower();

    std::unordered_set<const DNG *> kept;
    for (int row = 0; row < ProfileList->ListCount(); ++row) {
        if (ProfileList->Selected(row))
            kept.insert(rowRecord(row).get());
    }
    ProfileList->DeleteAllRows();

    for (const ProfileOrder::Entry &entry : profileOrder.sorted(DNGManager::Profiles)) {
        if (!camera.isEmpty() && entry.profile->cameraModel().trimmed().compare(camera, Qt::CaseInsensitive) != 0)
            continue;
        if (!search.isEmpty() && !entry.name.contains(search, Qt::CaseInsensitive))
            continue;
        displayProfileInList(entry.profile);
    }
    ProfileList->Refresh(true);

    if (!kept.empty()) {
        for (int row = 0; row < ProfileList->ListCount(); ++row) {
            if (kept.count(rowRecord(row).get()))
                ProfileList->Selected(row, true);
        }
    }
    EnableMenuItems();
}

void VelmoraWindow::displayProfileInList(const DNGPtr &profile)
{
    ProfileList->AddRow(QString());
    const int row = ProfileList->LastIndex();

    const QString name = profile->cameraProfileName();
    ProfileList->Cell(row, 1, name);
    const FolderItem file = profile->fileLocation();
    markName(row, name, file);

    ProfileList->CellType(row, 0, Listbox::TypeCheckbox);
    ProfileList->CellCheck(row, 0, profile->isEnabled());
    ProfileList->RowPicture(row, profile->getIcon());
    ProfileList->Cell(row, 2, profile->cameraModel().trimmed());

    QString illuminant1 = profile->cameraProfileCalibrationIlluminant1().trimmed();
    const qsizetype unknownAt = illuminant1.indexOf(Unknown, 0, Qt::CaseInsensitive);
    if (unknownAt >= 0)
        illuminant1.replace(unknownAt, Unknown.size(), DefaultLocalization::klNA());
    ProfileList->Cell(row, 3, illuminant1);
    const QString illuminant2 = profile->cameraProfileCalibrationIlluminant2();
    ProfileList->Cell(row, 4,
                      illuminant2.compare(Unknown, Qt::CaseInsensitive) == 0 ? DefaultLocalization::klNA()
                                                                             : illuminant2);

    const std::optional<QDateTime> created = file.CreationDate();
    ProfileList->Cell(row, 5, created ? creationText(*created) : DefaultLocalization::klNA());
    if (created)
        ProfileList->CellTag(row, 5, *created);

    ProfileList->CellTag(row, 0, QVariant::fromValue(profile));
}

void VelmoraWindow::markName(int row, const QString &name, const FolderItem &file)
{
    const bool marked = nameDiffersFromFile(name, file);
    ProfileList->CellBold(row, 1, marked);
    ProfileList->CellItalic(row, 1, marked);
}

// The created column sorts by the time of creation, not by its text. The
// list makes each row's key once per sort: the local time of a date takes a
// time-zone conversion, too costly to repeat in every comparison. Rows
// without a date follow every dated one, and lead them when descending.
std::optional<qint64> VelmoraWindow::ProfileList_CellSortKey(int row, int column)
{
    if (column != 5)
        return std::nullopt;
    const QVariant created = ProfileList->CellTag(row, 5);
    if (!created.isValid())
        return std::nullopt;
    return created.toDateTime().toMSecsSinceEpoch();
}

bool VelmoraWindow::ProfileList_CompareRows(int row1, int row2, int column, int &result)
{
    if (column == 0) {
        const bool first = ProfileList->CellCheck(row1, 0);
        const bool second = ProfileList->CellCheck(row2, 0);
        result = first == second ? 0 : (first ? 1 : -1);
        return true;
    }
    return false;
}

bool VelmoraWindow::ProfileList_CellTextPaint(::Graphics &g, int row, int, int, int)
{
    if (!isListRow(row))
        return false;
    if (!ProfileList->CellCheck(row, 0))
        g.ForeColor(QColor(200, 200, 200));
    else if (ProfileList->CellItalic(row, 1))
        g.ForeColor(QColor(255, 255, 0));
    else
        g.ForeColor(QColor(255, 255, 255));
    return false;
}

bool VelmoraWindow::ProfileList_CellBackgroundPaint(::Graphics &g, int, int)
{
    g.ForeColor(QColor(0x76, 0x76, 0x76));
    g.FillRect(0, 0, g.Width(), g.Height());
    return false;
}
