#pragma once
// The bills and forfaiting leaves: the purchases on the left, the current purchase's opening row
// and its sales and repayments on the right.

#include "loans_leasing/project_frame.h"

namespace tdc {

// TMdpjFrame (票据): bought bills.
class TMdpjFrame : public TProjectFrame {
    Q_OBJECT
public:
    explicit TMdpjFrame(QWidget* owner);

protected:
    Xml masterParams() const override;
    // Rates are kept only where the selected purchase's account set prices bills by rate rows.
    bool rateActionAllowed() const override;
    bool detailAddAllowed() const override;
};

// TMdfftFrame (福费廷): bought forfaiting claims.
class TMdfftFrame : public TProjectFrame {
    Q_OBJECT
public:
    explicit TMdfftFrame(QWidget* owner);
    // The context account set's bill interest method, read at the last master load.
    QString Pjlxjsff = QStringLiteral("1");

protected:
    Xml masterParams() const override;
    bool rateActionAllowed() const override;
    void masterLoaded() override;
    // Forfaiting takes only the investment types its purchases offer.
    QStringList importInvestmentTypes() const override;
};

void ShowMdpjFrame(QWidget* owner, const QString& typeCode);
void ShowMdfftFrame(QWidget* owner, const QString& typeCode);

} // namespace tdc
