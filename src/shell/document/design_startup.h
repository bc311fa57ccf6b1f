#pragma once

// What the tool does with its design document at start, called from main() once the first step
// window shows: a recovery file left by a run that did not end cleanly is offered back
// ("上次运行未正常结束，是否恢复未保存的输入？"); otherwise a design file named on the command line
// (how a file manager opens one) is opened, a bad one giving its message.

#include <QString>

namespace velmora {

class DesignDocument;
class RecoveryStore;

// `designFile`: the file named on the command line, or empty.
void StartDesignSession(DesignDocument& document, RecoveryStore& recovery,
                        const QString& designFile);

}  // namespace velmora
