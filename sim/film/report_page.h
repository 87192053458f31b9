// The report's HTML page, section by section (report_page.cpp writes the
// page, its pictures and plots; report_sections.cpp the summary and tables).
#pragma once

#include <string>
#include <vector>

#include "sim/film/report.h"

namespace sim {

class ReportPage {
public:
    ReportPage(const Report& report, int last_cycle) : report_(report), last_cycle_(last_cycle) {}

    std::string page(const std::vector<std::string>& notes) const;

private:
    double seconds(int cycle) const;
    double end_seconds() const { return seconds(last_cycle_ + 1); }
    // "4:10" or "4:10–4:31"
    std::string span(int first_cycle, int last_cycle) const;

    std::string summary() const;
    std::string callout_summary() const;
    std::string pictures() const;
    std::string plots() const;
    std::string runs() const;
    std::string full_list() const;
    std::string named() const;

    const Report& report_;
    int last_cycle_;
};

}  // namespace sim
