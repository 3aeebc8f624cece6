// The program's answers to the toolkit's two questions: where F1 and the Help
// buttons lead (the help file at the form's context), and how a failure that
// escaped an event handler is told (a critical message under the program's
// title). The program installs them at start; the tests install them too.
#pragma once

namespace mainwindow {

void InstallFormServices();

}  // namespace mainwindow
