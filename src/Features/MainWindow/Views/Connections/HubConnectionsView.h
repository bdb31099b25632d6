#pragma once

#include <QWidget>

// The hub window's connections page: a header with how many connections are
// on, chips that narrow the list to one module's connections, and one row
// per connection with its switch (or a button that switches on the module
// it lacks) and, for the open row, a preview and what it does and never
// does. Follows the shared module registry. Main thread only.
class HubConnectionsView final : public QWidget {
    Q_OBJECT

public:
    explicit HubConnectionsView(QWidget* parent = nullptr);
    ~HubConnectionsView() override;
};
