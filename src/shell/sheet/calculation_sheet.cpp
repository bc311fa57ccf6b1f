/*
 * Builds the culvert calculation sheet from a design. MakeSheetContent gives the rows, and
 * FillDocument lays them into a QTextDocument as HTML blocks with one figure per step. PaintPages
 * then cuts the laid-out document into A4 pages with a page-number footer. For PDF the figures are
 * custom text objects that FigureTextObject paints as vectors through SheetFigures; for ODT they
 * are PNG images held as document resources. WriteCalculationSheet builds either format in a
 * buffer and only then replaces the target through QSaveFile.
 */
#include "shell/sheet/calculation_sheet.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextObjectInterface>
#include <QUrl>

#include <array>
#include <initializer_list>
#include <memory>

#include "cone_slope/window/cone_slope_figure.h"
#include "culvert_length/window/culvert_length_figure.h"
#include "shell/sheet/sheet_content.h"
#include "wing_wall/window/wing_wall_figure.h"

namespace velmora {
namespace {

// Blank band kept on each side of the page, turned into device pixels by Pixels.
constexpr double kMarginMm = 20;
constexpr double kMmPerInch = 25.4;
// The figures' fonts are sized in points for a 96 dpi screen; the pages are laid out at the same
// resolution so that the figures print in their windows' proportions.
constexpr int kSheetDpi = 96;
// Custom object type and property ids just above Qt's user ranges, so they cannot clash with Qt's
// own format values.
constexpr int kFigureObject = QTextFormat::UserObject + 1;
constexpr int kFigureIndex = QTextFormat::UserProperty + 1;

// The three windows' figures, painted onto the sheet by their own code.
class SheetFigures {
public:
  // One figure per step, each made with no parent widget. of() indexes this array by the
  // DesignStep value, so the order here must follow that enum's order.
  SheetFigures()
      : figures_{std::make_unique<CulvertLengthFigure>(nullptr),
                 std::make_unique<WingWallFigure>(nullptr),
                 std::make_unique<ConeSlopeFigure>(nullptr)} {}
  // Casts the step to an index into the three figures; only the values 0 to 2 have a figure.
  const FigureCanvas& of(DesignStep step) const {
    return *figures_[static_cast<std::size_t>(step)];
  }

private:
  std::array<std::unique_ptr<FigureCanvas>, 3> figures_;
};

// A figure inside the text: sized by its format, painted as vectors onto whatever paints the page.
class FigureTextObject : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

public:
  FigureTextObject(const SheetFigures& figures, QObject* parent)
      : QObject(parent), figures_(figures) {}

  // Returns the width and height that FillDocument stored on the format, so the layout reserves
  // exactly that box.
  QSizeF intrinsicSize(QTextDocument* /*doc*/, int /*position*/,
                       const QTextFormat& format) override {
    return {format.doubleProperty(QTextFormat::ImageWidth),
            format.doubleProperty(QTextFormat::ImageHeight)};
  }

  // Reads the step back from kFigureIndex, and the figure paints itself into the box the layout
  // gave it with the caller's painter, so a PDF keeps vector lines.
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* /*doc*/, int /*position*/,
                  const QTextFormat& format) override {
    const auto step = static_cast<DesignStep>(format.intProperty(kFigureIndex));
    figures_.of(step).PaintFigure(*painter, rect);
  }

private:
  // A reference only. In PaintCalculationSheet the figures are declared before the document, so
  // they outlive this handler, which the document owns.
  const SheetFigures& figures_;
};

// Latin letters and digits from a Latin face, Chinese from Droid Sans Fallback. The PDF's text
// must extract as typed: with Noto CJK alone digits next to letters ("i0", "K15+000") were lost,
// and ideographs that share a glyph with a Kangxi radical came out as the radical (长 as ⻓).
QFont SheetFont() {
  QFont font;
  // Families are tried in order for each character: DejaVu Sans first, and Droid Sans Fallback for
  // the glyphs it lacks.
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Droid Sans Fallback")});
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Fixed three decimals; for example, 12.34567 becomes "12.346". It fills the "取 3 位小数" columns
// beside the full value.
QString Rounded(double value) { return QString::number(value, 'f', 3); }

// A table row of cells already in HTML.
QString TableRow(std::initializer_list<QString> cells) {
  QString html = QStringLiteral("<tr>");
  // Cells go in as given, so callers pass user text through Escaped first.
  for (const QString& cell : cells) html += QStringLiteral("<td>%1</td>").arg(cell);
  return html + QStringLiteral("</tr>");
}

// Title, then the project table, then a sign-off table with one row each for designer, checker and
// reviewer. The signature cell holds two non-breaking lines to leave room to sign.
QString InfoBlock(const CulvertInfo& info) {
  QString html = QStringLiteral(
      "<p align=\"center\" style=\"font-size:20pt; font-weight:bold;\">涵洞计算书</p>"
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
  html += QStringLiteral("<tr><td width=\"18%\">项目名称</td><td colspan=\"3\">%1</td></tr>")
              .arg(Escaped(info.projectName));
  html += QStringLiteral(
              "<tr><td>涵洞编号</td><td width=\"32%\">%1</td><td width=\"18%\">中心桩号</td>"
              "<td>%2</td></tr>")
              .arg(Escaped(info.culvertNumber), Escaped(info.station));
  html += QStringLiteral("<tr><td>日期</td><td colspan=\"3\">%1</td></tr></table>")
              .arg(Escaped(info.date));
  html += QStringLiteral(
      "<p></p><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
      "<tr><th width=\"18%\"></th><th width=\"32%\">姓名</th><th>签字</th><th width=\"18%\">"
      "日期</th></tr>");
  const std::array<std::pair<const char*, const QString*>, 3> roles{
      {{"设计", &info.designer}, {"复核", &info.checker}, {"审核", &info.reviewer}}};
  for (const auto& [role, name] : roles) {
    html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>&nbsp;<br/>&nbsp;</td><td></td></tr>")
                .arg(QString::fromUtf8(role), Escaped(*name));
  }
  html += QStringLiteral("</table>");
  return html;
}

QString InputTable(const SheetStep& step) {
  QString html = QStringLiteral(
      "<p style=\"font-weight:bold;\">输入</p>"
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">"
      "<tr><th>符号</th><th>含义</th><th>输入文本</th><th>读取值</th><th>单位</th></tr>");
  for (const SheetInputRow& row : step.inputs) {
    // An empty input text is shown as "（空）" so that a blank field reads as blank rather than as a
    // missing cell.
    html += TableRow({Escaped(row.symbol), Escaped(row.meaning),
                      row.text.isEmpty() ? QStringLiteral("（空）") : Escaped(row.text),
                      Escaped(row.value), Escaped(row.unit)});
  }
  // The choices are joined with a full-width semicolon on one line.
  html += QStringLiteral("</table><p>选项：%1</p>")
              .arg(Escaped(step.choices.join(QStringLiteral("；"))));
  return html;
}

// Three outcomes. Not computed gives only "未计算" and an optional note. A failed computation lists
// its derivation and then its message in red. A computed one adds the results table, with full and
// rounded values.
QString ComputationBlock(const SheetComputation& computation) {
  QString html =
      QStringLiteral("<p style=\"font-weight:bold;\">%1</p>").arg(Escaped(computation.title));
  if (computation.state == SheetComputation::State::NotComputed) {
    html += QStringLiteral("<p>未计算</p>");
    if (!computation.note.isEmpty())
      html += QStringLiteral("<p>%1</p>").arg(Escaped(computation.note));
    return html;
  }
  for (const Derivation::Line& line : computation.derivation.lines()) {
    const QString text = Escaped(DerivationLineText(line));
    switch (line.kind) {
      case Derivation::Line::Kind::Quantity:
        html += QStringLiteral("<p style=\"margin-left:12px;\">%1</p>").arg(text);
        break;
      case Derivation::Line::Kind::Branch:
        html += QStringLiteral("<p style=\"margin-left:12px;\"><i>〔%1〕</i></p>").arg(text);
        break;
      case Derivation::Line::Kind::Part:
        html += QStringLiteral("<p style=\"margin-left:12px; font-weight:bold;\">%1</p>").arg(text);
        break;
      case Derivation::Line::Kind::Fault:
        break;  // said once below, with the fault's words
    }
  }
  // Any state other than Computed ends here, after the derivation and before any results.
  if (computation.state != SheetComputation::State::Computed) {
    html += QStringLiteral("<p style=\"color:#b00000; font-weight:bold;\">%1</p>")
                .arg(Escaped(computation.message));
    return html;
  }
  html += QStringLiteral(
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">"
      "<tr><th>结果</th><th>含义</th><th>计算值</th><th>取 3 位小数</th><th>单位</th></tr>");
  for (const SheetResultRow& row : computation.results) {
    html += TableRow({Escaped(row.symbol), Escaped(row.meaning), ValueText(row.value),
                      Rounded(row.value), Escaped(row.unit)});
  }
  html += QStringLiteral("</table>");
  return html;
}

// A row with no value shows "未计算" and leaves the rounded cell empty.
QString SummaryTable(const SheetContent& content) {
  QString html = QStringLiteral(
      "<p style=\"font-size:14pt; font-weight:bold;\">汇总</p>"
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
      "<tr><th>项目</th><th>符号</th><th>计算值</th><th>取 3 位小数</th><th>单位</th></tr>");
  for (const SheetSummaryRow& row : content.summary) {
    html += TableRow({Escaped(row.label), Escaped(row.symbol),
                      row.value ? ValueText(*row.value) : QStringLiteral("未计算"),
                      row.value ? Rounded(*row.value) : QString(), Escaped(row.unit)});
  }
  html += QStringLiteral("</table>");
  return html;
}

// Vector puts the figures in as custom text objects painted at output time; Picture embeds raster
// images, which is what the ODT path uses.
enum class FigureMode { Vector, Picture };

// Fills `doc` with the sheet; the figures are `width` document units wide.
void FillDocument(QTextDocument& doc, const SheetContent& content, const SheetFigures& figures,
                  FigureMode mode, double width) {
  // 9.5 pt body text, with a zero document margin because PaintPages adds the page margins itself.
  QFont font = SheetFont();
  font.setPointSizeF(9.5);
  doc.setDefaultFont(font);
  doc.setDocumentMargin(0);
  doc.setDefaultStyleSheet(
      QStringLiteral("th { background-color: #e8e8e8; } p { margin: 2px 0; }"));

  QTextCursor cursor(&doc);
  cursor.insertHtml(InfoBlock(content.culvert));
  for (const SheetStep& step : content.steps) {
    // The first step follows the sign-off block; the others start a page of their own.
    QTextBlockFormat heading;
    if (step.step != DesignStep::CulvertLength) {
      heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    cursor.insertBlock(heading);
    cursor.insertHtml(QStringLiteral("<p style=\"font-size:14pt; font-weight:bold;\">%1</p>")
                          .arg(Escaped(step.title)));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    cursor.insertBlock(centred);
    const FigureCanvas& figure = figures.of(step.step);
    const QSizeF logical = figure.figureSize();
    // The height keeps the figure's aspect ratio; for example, a 400 by 300 logical figure at
    // width 500 gets height 375.
    const double height = width * logical.height() / logical.width();
    if (mode == FigureMode::Vector) {
      QTextCharFormat object;
      object.setObjectType(kFigureObject);
      object.setProperty(kFigureIndex, static_cast<int>(step.step));
      object.setProperty(QTextFormat::ImageWidth, width);
      object.setProperty(QTextFormat::ImageHeight, height);
      // The object replacement character is the placeholder that the layout passes, with this
      // format, to the handler registered for kFigureObject.
      cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    } else {
      // Three pixels per document unit keeps the lines sharp in a word processor.
      QImage image((QSizeF(width, height) * 3).toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      figure.PaintFigure(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
      painter.end();
      // One resource name per step, such as "figure1.png", so that each figure's image is distinct
      // within the document.
      const QUrl name(QStringLiteral("figure%1.png").arg(static_cast<int>(step.step)));
      doc.addResource(QTextDocument::ImageResource, name, image);
      QTextImageFormat picture;
      picture.setName(name.toString());
      picture.setWidth(width);
      picture.setHeight(height);
      cursor.insertImage(picture);
    }
    QTextBlockFormat plain;
    cursor.insertBlock(plain);
    cursor.insertHtml(InputTable(step));
    for (const SheetComputation& computation : step.computations) {
      cursor.insertBlock(plain);
      cursor.insertHtml(ComputationBlock(computation));
    }
  }
  // The summary always starts on a page of its own.
  QTextBlockFormat newPage;
  newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  cursor.insertBlock(newPage);
  cursor.insertHtml(SummaryTable(content));
}

// For example, 20 mm at 96 dpi is 20 × 96 / 25.4, about 75.6 pixels.
double Pixels(double mm, int dpi) { return mm * dpi / kMmPerInch; }

// Paints the document page by page in device pixels and returns the page count, or 0 when the
// device cannot start a further page.
int PaintPages(QTextDocument& doc, QPagedPaintDevice& device, QPainter& painter) {
  const int dpi = device.logicalDpiY();
  const QSizeF page = QPageSize(QPageSize::A4).sizePixels(dpi);
  const double margin = Pixels(kMarginMm, dpi);
  const QSizeF content(page.width() - 2 * margin, page.height() - 2 * margin);
  // Setting the page size to the area inside the margins makes the document paginate into bands of
  // that height, and pageCount counts those bands.
  doc.setPageSize(content);
  const int pages = doc.pageCount();

  QFont footerFont = SheetFont();
  footerFont.setPointSizeF(9);
  for (int i = 0; i < pages; ++i) {
    if (i > 0 && !device.newPage()) return 0;
    painter.save();
    // The laid-out document is one tall strip. Shifting it up by i page heights and clipping to
    // band i draws just that page inside the margins; for example, i = 2 shows document y from 2h
    // to 3h.
    painter.translate(margin, margin - i * content.height());
    painter.setClipRect(QRectF(0, i * content.height(), content.width(), content.height()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, i * content.height(), content.width(), content.height());
    doc.documentLayout()->draw(&painter, context);
    // Restored before the footer, so the footer is drawn in page coordinates and outside the
    // band's clip.
    painter.restore();
    painter.setFont(footerFont);
    painter.setPen(Qt::black);
    // The footer fills the upper half of the bottom margin, centred.
    const QRectF footer(margin, page.height() - margin, content.width(), margin / 2);
    painter.drawText(footer, Qt::AlignCenter,
                     QStringLiteral("第 %1 页 共 %2 页").arg(i + 1).arg(pages));
  }
  return pages;
}

}  // namespace

// Sets A4 portrait with no device margins, since the margins are painted in. Returns the pages
// painted, or 0 when the painter cannot begin.
int PaintCalculationSheet(const Design& design, QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  const SheetContent content = MakeSheetContent(design);
  const SheetFigures figures;
  QTextDocument doc;
  // The layout measures against this device, so text sizes follow its resolution.
  doc.documentLayout()->setPaintDevice(&device);
  // Parented to the document, which owns and deletes it; once registered, it paints every
  // kFigureObject character.
  auto* handler = new FigureTextObject(figures, &doc);
  doc.documentLayout()->registerHandler(kFigureObject, handler);
  const int dpi = device.logicalDpiY();
  const double contentWidth =
      QPageSize(QPageSize::A4).sizePixels(dpi).width() - 2 * Pixels(kMarginMm, dpi);
  // The figures span 80 % of the text width. At 96 dpi, A4 is about 794 px wide, less 2 × 75.6 px
  // of margin, leaving about 643 px, so a figure is about 514 px wide.
  FillDocument(doc, content, figures, FigureMode::Vector, contentWidth * 0.8);
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  const int pages = PaintPages(doc, device, painter);
  painter.end();
  return pages;
}

QString WriteCalculationSheet(const Design& design, const QString& path) {
  // The format is chosen by suffix, ignoring case; any other suffix is refused before anything is
  // written.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QStringLiteral("pdf") && suffix != QStringLiteral("odt")) {
    return QStringLiteral("计算书的文件名应以 .pdf 或 .odt 结尾：%1").arg(path);
  }
  // Made in memory first (the writers close their device, which a QSaveFile refuses), then
  // written through a temporary file that replaces the target only when complete.
  QBuffer sheet;
  sheet.open(QIODevice::WriteOnly);
  if (suffix == QStringLiteral("pdf")) {
    QPdfWriter writer(&sheet);
    // Laid out at kSheetDpi, so the document units match the figures' screen proportions.
    writer.setResolution(kSheetDpi);
    writer.setTitle(QStringLiteral("涵洞计算书"));
    writer.setCreator(QStringLiteral("velmora"));
    // Zero pages means the painter could not begin or a page could not be added.
    if (PaintCalculationSheet(design, writer) == 0) {
      return QStringLiteral("无法生成计算书 %1。").arg(path);
    }
  } else {
    const SheetContent content = MakeSheetContent(design);
    const SheetFigures figures;
    QTextDocument doc;
    // No paint device is involved here, so the widths are worked out at kSheetDpi directly.
    const double contentWidth =
        QPageSize(QPageSize::A4).sizePixels(kSheetDpi).width() - 2 * Pixels(kMarginMm, kSheetDpi);
    FillDocument(doc, content, figures, FigureMode::Picture, contentWidth * 0.8);
    // The "odf" format writes OpenDocument Text into the buffer.
    QTextDocumentWriter writer(&sheet, "odf");
    if (!writer.write(&doc)) return QStringLiteral("无法生成计算书 %1。").arg(path);
  }
  QSaveFile file(path);
  // On any failure commit is never reached, so QSaveFile discards its temporary file and the
  // target stays as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(sheet.data()) != sheet.data().size() ||
      !file.commit()) {
    return QStringLiteral("无法写入 %1：%2").arg(path, file.errorString());
  }
  return {};
}

}  // namespace velmora

#include "calculation_sheet.moc"
