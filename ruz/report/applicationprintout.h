#pragma once
// The printed award application: for the first award of a batch a cover page
// with the applicant and a table of every award applied for, then the QSO
// list under the form head and the column strip; later pages repeat the strip.

#include "awards.h"
#include "report.h"

namespace ruz::report {

// The report of one application. dateText: today in the system's short format.
Report applicationReport(const Application& application, const QString& dateText);

// Writes the applications into one PDF, one after another. The file is
// written beside `path` and renamed into place only when complete. Returns
// an empty text, or what went wrong.
QString writeApplicationsPdf(const QList<Application>& applications, const QString& dateText, const QString& path);

}  // namespace ruz::report
