/*
 * Gets the graph out as a picture file or a clipboard image. Saving takes a path and a filter
 * format from the dialog runner, settles on one format and passes both to SaveGraphPicture;
 * copying draws the image and puts it on the clipboard. One table both fills the dialog's filters
 * and translates the chosen filter back to a format. The start folder is worked out in a local
 * copy, so choosing a file here does not set OutputDir or JpgFileName.
 */
#include "navigation/PictureExport.h"

#include "graph/GraphPicture.h"
#include "graph/SaveGraphPicture.h"
#include "navigation/JpgExport.h"
#include "platform/FileSearch.h"
#include "widgets/SaveFileDialog.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace kurvato {

namespace {

constexpr const char* kCopyFailedCaption = "Grafen kan ikke kopieres";

// The text is both what the user sees and the key by which the format is found again.
struct PictureFilter {
    const char* text;
    PictureFormat format;
};

// The first entry also decides the suffix the dialog starts with, so a change of order changes
// that too.
constexpr PictureFilter kPictureFilters[] = {
    {"PNG-billede (*.png)", PictureFormat::Png},
    {"PDF-dokument (*.pdf)", PictureFormat::Pdf},
    {"SVG-tegning (*.svg)", PictureFormat::Svg},
};

} // namespace

// The comparison is exact, on the whole filter text. A text outside the table, such as an empty
// one, gives PNG.
PictureFormat PictureFormatOfFilter(const QString& filter)
{
    for (const PictureFilter& f : kPictureFilters)
        if (filter == QString::fromUtf8(f.text))
            return f.format;
    return PictureFormat::Png;
}

QFileDialog* makeSavePictureDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName)
{
    QStringList filters;
    for (const PictureFilter& f : kPictureFilters)
        filters.append(QString::fromUtf8(f.text));
    QFileDialog* dialog = makeSaveFileDialog(parent, folder, suggestedName, filters,
                                             QString::fromLatin1(PictureSuffix(kPictureFilters[0].format)));
    dialog->setWindowTitle(QStringLiteral("Gem graf som"));
    // Without this, a bare name typed under the PDF filter would still get the first entry's
    // suffix. The dialog is also the context of the connection, so the captured pointer is not
    // used after the dialog is gone.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(QString::fromLatin1(PictureSuffix(PictureFormatOfFilter(filter))));
    });
    return dialog;
}

std::optional<ChosenPictureFile> RunSavePictureDialog(QWidget* parent, const std::string& folder,
                                                      const std::string& suggestedName)
{
    const std::unique_ptr<QFileDialog> dialog(makeSavePictureDialog(parent, folder, suggestedName));
    const std::optional<std::string> path = runSaveFileDialog(*dialog);
    if (!path)
        return std::nullopt;
    // The filter is read after the dialog has closed but before the unique_ptr deletes it on
    // return.
    return ChosenPictureFile{*path, PictureFormatOfFilter(dialog->selectedNameFilter())};
}

GraphSaveOutcome SaveGraphPictureAs(ViewerState& state, TGrafU& grafU, Prompt& prompt,
                                    const SavePictureDialogRunner& dialog, QWidget* parent)
{
    if (!dialog)
        return GraphSaveOutcome::Cancelled;
    // The root without its trailing separator, as for the JPG button.
    std::string root = state.RootDir;
    if (!root.empty())
        root.pop_back();
    const std::optional<ChosenPictureFile> chosen = dialog(parent, root, SuggestedJpgName(state));
    // A runner may also answer with an empty path; that counts as cancelled, just as nullopt does.
    if (!chosen || chosen->path.empty())
        return GraphSaveOutcome::Cancelled;
    const std::string path = normaliseSeparators(chosen->path);
    // The name's own suffix goes before the filter: "kurve.svg" chosen under the PNG filter is
    // saved as SVG.
    return SaveGraphPicture(state, grafU, prompt, path, ChosenPictureFormat(path, chosen->filter));
}

GraphCopyOutcome CopyGraphToClipboard(ViewerState& state, TGrafU& grafU, Prompt& prompt)
{
    const QImage picture = DrawGraphPicture(state, grafU, prompt);
    // With no picture the clipboard is left alone, so what was copied earlier stays there.
    if (picture.isNull()) {
        prompt.inform(kCopyFailedCaption, NoPictureMessage(state), MessageIcon::Error);
        return GraphCopyOutcome::NoPicture;
    }
    QGuiApplication::clipboard()->setImage(picture);
    return GraphCopyOutcome::Copied;
}

} // namespace kurvato
