#pragma once

#include <QWidget>

#include <memory>

class AppUninstallerService;
class CleanerPageEnvironment;

// The cleaner page's uninstall tab: the application list and its detail
// panel, or the orphan list, over the shared service.
class UninstallerView final : public QWidget {
    Q_OBJECT

public:
    UninstallerView(AppUninstallerService& service, CleanerPageEnvironment& environment,
                    QWidget* parent = nullptr);
    ~UninstallerView() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
