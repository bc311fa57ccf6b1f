/*
 * Reads and writes the design file as JSON. ParseDesign checks size, UTF-8, JSON shape, format and
 * version, then lays the culvert info and each step's texts, choices and flags over the load
 * state, stopping at the first problem with a message. SerializeDesign writes every schema name by
 * hand through ObjectWriter, so member order and indentation are fixed. WriteFileAtomically puts
 * the bytes on disk through QSaveFile. On reading, a missing member keeps its load value; on
 * writing, absent names and codes a choice does not take fall back to defaults.
 */
#include "shell/document/design_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/calculator_binding.h"

namespace velmora {
namespace {

const QString kFormat = QStringLiteral("velmora-design");

QString Quoted(const QString& key) { return QStringLiteral("“%1”").arg(key); }

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Reads one step object over the load state; returns the problem or an empty string.
QString ReadStep(const QJsonObject& object, DesignStep step, StepValues& values) {
  const StepSchema& schema = SchemaOf(step);
  const QString where = Quoted(StepKey(step));
  for (const TextEntry& entry : schema.texts) {
    const auto it = object.constFind(entry.name);
    // A name absent from the object keeps its load-state value, and members the schema does not
    // list are ignored.
    if (it == object.constEnd()) continue;
    if (!it->isString()) return QStringLiteral("%1中的%2应为文本。").arg(where, Quoted(entry.name));
    values.texts[entry.name] = it->toString();
  }
  for (const ChoiceColumn* choice : schema.choices) {
    const QString name = FromView(choice->name);
    const auto it = object.constFind(name);
    if (it == object.constEnd()) continue;
    // A JSON boolean is accepted only for a yes/no choice. For any other choice it reaches the
    // spelling check with an empty spelling, matches nothing and gives the invalid-value message.
    if (it->isBool() && IsYesNoChoice(*choice)) {
      values.choices[name] = it->toBool() ? 1 : 0;
      continue;
    }
    // velmora-calc's spellings, ASCII case aside, blanks around aside.
    const QString spelled = it->isString() ? it->toString().trimmed() : QString();
    bool found = false;
    QStringList accepted;
    for (const ChoiceValue& value : choice->values) {
      const QString text = FromView(value.text);
      accepted << text;
      // The spelling is trimmed and compared without regard to ASCII case, so " parallel " matches
      // "Parallel". The first matching value sets the code, and every spelling is collected for
      // the message.
      if (!found && it->isString() && spelled.compare(text, Qt::CaseInsensitive) == 0) {
        values.choices[name] = value.code;
        found = true;
      }
    }
    if (!found) {
      return QStringLiteral("%1中的%2的值无效，应为 %3 之一。")
          .arg(where, Quoted(name), accepted.join(QStringLiteral("、")));
    }
  }
  for (const FlagEntry& flag : schema.flags) {
    const auto it = object.constFind(flag.name);
    if (it == object.constEnd()) continue;
    if (!it->isBool())
      return QStringLiteral("%1中的%2应为 true 或 false。").arg(where, Quoted(flag.name));
    values.flags[flag.name] = it->toBool();
  }
  return {};
}

DesignReadResult Problem(QString problem) {
  DesignReadResult result;
  result.problem = std::move(problem);
  return result;
}

void AppendString(QByteArray& out, const QString& text) {
  out += '"';
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    if (u == '"') {
      out += "\\\"";
    } else if (u == '\\') {
      out += "\\\\";
    } else if (u == '\n') {
      out += "\\n";
    } else if (u == '\r') {
      out += "\\r";
    } else if (u == '\t') {
      out += "\\t";
    } else if (u < 0x20) {
      out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0')).toLatin1();
    } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += QStringView(text).sliced(i, 2).toUtf8();
      ++i;
    } else if (c.isSurrogate()) {
      // A lone surrogate has no UTF-8 form; the escape keeps the text exact.
      out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0')).toLatin1();
    } else {
      out += QString(c).toUtf8();
    }
  }
  out += '"';
}

// One object's members, in the order given, at the given depth of indentation.
class ObjectWriter {
public:
  ObjectWriter(QByteArray& out, int depth) : out_(out), depth_(depth) { out_ += "{"; }

  void Key(const QString& key) {
    // The first member starts on a new line and later ones follow a comma; members are indented
    // two spaces per level, one level deeper than their object.
    out_ += first_ ? "\n" : ",\n";
    first_ = false;
    out_ += QByteArray(2 * (depth_ + 1), ' ');
    AppendString(out_, key);
    out_ += ": ";
  }
  void String(const QString& key, const QString& value) {
    Key(key);
    AppendString(out_, value);
  }
  void Bool(const QString& key, bool value) {
    Key(key);
    out_ += value ? "true" : "false";
  }
  void Raw(const QString& key, const QByteArray& value) {
    Key(key);
    out_ += value;
  }
  void End() {
    // An object with members closes on its own line at its depth; an empty one stays "{}".
    if (!first_) out_ += "\n" + QByteArray(2 * depth_, ' ');
    out_ += "}";
  }

private:
  QByteArray& out_;
  int depth_;
  bool first_ = true;
};

}  // namespace

DesignReadResult ParseDesign(QByteArrayView bytes) {
  // The size is checked first, so an oversized file is never decoded or parsed.
  if (bytes.size() > kDesignFileMaxBytes)
    return Problem(QStringLiteral("文件大于 1 MiB，不是涵洞设计文件。"));
  // A byte order mark is tolerated on reading (some editors add one); the tool never writes it.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);

  QStringDecoder decoder(QStringDecoder::Utf8);
  // The decoded text is not used; decoding only tells whether every byte sequence is valid UTF-8.
  [[maybe_unused]] const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return Problem(QStringLiteral("文件不是有效的 UTF-8 文本。"));

  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
  if (error.error != QJsonParseError::NoError) {
    // offset counts bytes from zero, so adding one gives the usual one-based position.
    return Problem(
        QStringLiteral("文件不是有效的 JSON（第 %1 个字节附近有错误）。").arg(error.offset + 1));
  }
  if (!document.isObject()) return Problem(QStringLiteral("文件内容不是 JSON 对象。"));
  const QJsonObject root = document.object();

  if (root.value(QStringLiteral("format")).toString() != kFormat) {
    return Problem(
        QStringLiteral("文件不是 velmora 涵洞设计文件（缺少 “format”: “%1”）。").arg(kFormat));
  }
  const QJsonValue version = root.value(QStringLiteral("version"));
  if (version.isUndefined()) return Problem(QStringLiteral("文件缺少版本号“version”。"));
  // A value that is not a number reads as NaN here. So "2" as a string or 1.5 both fail the
  // integer test, while 1.0 passes.
  const double number = version.toDouble(std::nan(""));
  if (!version.isDouble() || !std::isfinite(number) || std::floor(number) != number)
    return Problem(QStringLiteral("版本号“version”应为整数。"));
  // A newer version is refused with a message naming both versions; versions below 1 are invalid.
  if (number > kDesignFileVersion) {
    return Problem(QStringLiteral("文件版本为 %1，本程序只能读取版本 %2 的文件，请用更新的 "
                                  "velmora 打开。")
                       .arg(number, 0, 'f', 0)
                       .arg(kDesignFileVersion));
  }
  if (number < 1) return Problem(QStringLiteral("文件版本 %1 无效。").arg(number, 0, 'f', 0));

  // Reading overlays the load state, so a file with only some members gets defaults for the rest,
  // including today's date when culvert has no date.
  Design design = LoadStateDesign();
  const QJsonValue culvert = root.value(QStringLiteral("culvert"));
  if (!culvert.isUndefined()) {
    if (!culvert.isObject()) return Problem(QStringLiteral("“culvert”应为对象。"));
    const QJsonObject object = culvert.toObject();
    for (const CulvertInfoEntry& entry : CulvertInfoEntries()) {
      const QString key = QString::fromLatin1(entry.key);
      const auto it = object.constFind(key);
      if (it == object.constEnd()) continue;
      if (!it->isString())
        return Problem(QStringLiteral("“culvert”中的%1应为文本。").arg(Quoted(key)));
      design.culvert.*entry.member = it->toString();
    }
  }
  for (DesignStep step : kDesignSteps) {
    const QJsonValue value = root.value(StepKey(step));
    if (value.isUndefined()) continue;
    if (!value.isObject())
      return Problem(QStringLiteral("%1应为对象。").arg(Quoted(StepKey(step))));
    QString problem = ReadStep(value.toObject(), step, design.step(step));
    if (!problem.isEmpty()) return Problem(std::move(problem));
  }

  DesignReadResult result;
  const QJsonValue openFile = root.value(QStringLiteral("openFile"));
  if (!openFile.isUndefined()) {
    if (!openFile.isString()) return Problem(QStringLiteral("“openFile”应为文本。"));
    result.openFile = openFile.toString();
  }
  result.design = std::move(design);
  return result;
}

DesignReadResult ReadDesignFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) return Problem(QStringLiteral("文件不存在。"));
  if (!file.open(QIODevice::ReadOnly))
    return Problem(QStringLiteral("无法读取文件（%1）。").arg(file.errorString()));
  // One byte past the limit is enough to tell a file that is too large.
  const QByteArray bytes = file.read(kDesignFileMaxBytes + 1);
  if (file.error() != QFileDevice::NoError)
    return Problem(QStringLiteral("无法读取文件（%1）。").arg(file.errorString()));
  return ParseDesign(bytes);
}

QByteArray SerializeDesign(const Design& design, const QString& openFile) {
  QByteArray out;
  ObjectWriter root(out, 0);
  root.String(QStringLiteral("format"), kFormat);
  // The version is written as a bare JSON number, which the reader requires.
  root.Raw(QStringLiteral("version"), QByteArray::number(kDesignFileVersion));
  // An empty openFile writes no member, and ParseDesign then reads back no openFile.
  if (!openFile.isEmpty()) root.String(QStringLiteral("openFile"), openFile);

  root.Key(QStringLiteral("culvert"));
  // The nested writer appends to the same buffer, right after the root's key, at depth 1.
  ObjectWriter culvert(out, 1);
  for (const CulvertInfoEntry& entry : CulvertInfoEntries())
    culvert.String(QString::fromLatin1(entry.key), design.culvert.*entry.member);
  culvert.End();

  for (DesignStep step : kDesignSteps) {
    const StepSchema& schema = SchemaOf(step);
    const StepValues& values = design.step(step);
    root.Key(StepKey(step));
    ObjectWriter object(out, 1);
    for (const TextEntry& entry : schema.texts)
      object.String(entry.name, values.texts.value(entry.name, entry.loadText));
    for (const ChoiceColumn* choice : schema.choices) {
      const QString name = FromView(choice->name);
      const int code = values.choices.value(name, choice->defaultCode);
      if (IsYesNoChoice(*choice)) {
        object.Bool(name, code != 0);
      } else {
        QString spelling = ChoiceSpelling(*choice, code);
        // A code the choice does not take is written with the default code's spelling rather than
        // as an empty string.
        if (spelling.isEmpty()) spelling = ChoiceSpelling(*choice, choice->defaultCode);
        object.String(name, spelling);
      }
    }
    for (const FlagEntry& flag : schema.flags)
      object.Bool(flag.name, values.flags.value(flag.name, flag.loadValue));
    object.End();
  }
  root.End();
  out += '\n';
  return out;
}

QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  // QSaveFile writes a temporary file in the target's folder and renames it over the target on
  // commit(), after flushing it to disk; it never falls back to writing the target in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists()) return QStringLiteral("文件夹不存在（%1）。").arg(file.errorString());
    return QStringLiteral("无法在该文件夹中写入文件，可能没有写入权限（%1）。")
        .arg(file.errorString());
  }
  // A short write cancels the save, which drops the temporary file and leaves the target as it
  // was.
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return QStringLiteral("写入失败，磁盘可能已满（%1）。").arg(reason);
  }
  // commit() flushes and renames; when it fails, the target keeps its old contents.
  if (!file.commit())
    return QStringLiteral("写入失败，原文件未改动（%1）。").arg(file.errorString());
  return {};
}

}  // namespace velmora
