#pragma once
// The information box opened through a command object: a checked request, a
// content strategy that names the screen (plain or web view) and a command
// that opens or closes the box through the screen manager.
#include <QString>

class ClassMenusQML;

// One request of the information box.
struct InformationsBoxConfig {
    QString situation;           // page text, sent as "situation"
    bool NightMode = false;      // night colours
    int contentType = 0;         // 1: web-view box; any other value: plain box
    bool TabUnique = false;      // a single tab
    int fonts_size = 12;         // points, valid 6 to 72
    int informationBoxWidth = 0; // pixels, valid from 100
    bool selectbymouse = true;   // text selectable with the mouse

    // Empty when the request may be executed, otherwise the warning that
    // refuses it (the offending value follows the text).
    QString Refusal() const;
};

class InformationsContentStrategy
{
  public:
    virtual ~InformationsContentStrategy() = default;
    virtual QString GetQmlUrl() const = 0;
};

class StandardContentStrategy : public InformationsContentStrategy
{
  public:
    QString GetQmlUrl() const override;
};

class WebViewContentStrategy : public InformationsContentStrategy
{
  public:
    QString GetQmlUrl() const override;
};

class InformationsBoxCommand
{
  public:
    virtual ~InformationsBoxCommand() = default;
    virtual void execute() = 0;
    virtual void close() = 0;
};

class AfficherInformationsBoxCommand : public InformationsBoxCommand
{
  public:
    AfficherInformationsBoxCommand(ClassMenusQML *receiver, InformationsBoxConfig config)
        : receiver(receiver), config(std::move(config))
    {
    }
    // Opens the box through the common opener and fills AnchorInformations.
    void execute() override;
    // Clears the box's shown flag and closes its window when it is visible.
    void close() override;

  private:
    ClassMenusQML *receiver;
    InformationsBoxConfig config;
};
