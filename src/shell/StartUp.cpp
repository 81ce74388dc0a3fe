#include "shell/StartUp.h"

#include "shell/FailureText.h"
#include "shell/Form2.h"
#include "shell/TerminationSignals.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <memory>
#include <ostream>

StartUp::StartUp(ConnectionSettings settings, StyleManager styles, std::ostream &errors)
    : m_settings(std::move(settings)), m_styles(std::move(styles)), m_errors(errors)
{
}

int StartUp::run()
{
    // Before any window exists, so that every window is drawn in it.
    m_styles.setStyle(QString::fromLatin1(kStyleName));

    std::unique_ptr<Form2> window;
    QString failureText;
    try {
        window = std::make_unique<Form2>(m_settings);
    } catch (const std::exception &failure) {
        // C++ keeps no address of where a failure was raised; the one reported is the code that
        // asked for the start-up.
        const void *address = __builtin_extract_return_addr(__builtin_return_address(0));
        failureText = applicationErrorText(
            exceptionTypeName(failure), QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
            address, innermostMessage(failure));
    }
    // A request to end the program closes its windows, as the close button would: pending
    // edits are discarded and the exit code is that of an ordinary end.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, qApp,
                     &QApplication::closeAllWindows);
    if (!window) {
        reportFailure(failureText);
        return 1;
    }

    // Linux launchers pass no request to show the first window maximised or minimised: the
    // window manager applies its own rules to a normal show.
    window->show();
    return QApplication::exec();
}

void StartUp::reportFailure(const QString &text)
{
    m_errors << text.toStdString() << std::flush;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text,
                    QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}
