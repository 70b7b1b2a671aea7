#include "runtime/Help.h"

#include "runtime/CodePage.h"
#include "runtime/Form.h"
#include "runtime/FormDetail.h"

#include <QAction>
#include <QApplication>
#include <QHideEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace rt {

namespace {

const QString kScheme = QStringLiteral("chm");

QUrl topicUrl(const QString& name) { return QUrl(kScheme + QLatin1String("://") + ChmFile::normalName(name)); }

// Pages, pictures and style sheets come from the help file or nowhere.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { follow(link); });
        // The page is read, never edited. An assistive tool edits the document through a cursor
        // of its own, past the read-only flag: its text goes, and the page comes back as shown.
        connect(this, &QTextEdit::textChanged, this, [this] {
            if (!m_showing && toPlainText() != m_shownText)
                putBackPage();
        });
    }

    void setHelpFile(std::shared_ptr<ChmFile> chm) { m_chm = std::move(chm); }
    const std::shared_ptr<ChmFile>& helpFile() const { return m_chm; }

    QString currentTopic() const { return m_topic; }

    // Told each time another page is shown.
    std::function<void()> onTopicShown;

    // The pages shown, for Back and Forward: a page shown anew drops the pages ahead.
    bool canGoBack() const { return m_at > 0; }
    bool canGoForward() const { return m_at + 1 < (int)m_history.size(); }
    void goBack()
    {
        if (canGoBack())
            showFromHistory(m_at - 1);
    }
    void goForward()
    {
        if (canGoForward())
            showFromHistory(m_at + 1);
    }
    void forgetHistory()
    {
        m_history.clear();
        m_at = -1;
    }

    void showTopic(const QString& name, const QString& fragment = QString())
    {
        if (!display(name, fragment))
            return;
        if (m_at >= 0 && m_history[(size_t)m_at].first == m_topic && m_history[(size_t)m_at].second == fragment) {
            notify();
            return;
        }
        m_history.resize((size_t)(m_at + 1));
        m_history.emplace_back(m_topic, fragment);
        m_at = (int)m_history.size() - 1;
        notify();
    }

private:
    void showFromHistory(int at)
    {
        if (display(m_history[(size_t)at].first, m_history[(size_t)at].second))
            m_at = at;
        notify();
    }
    void notify()
    {
        if (onTopicShown)
            onTopicShown();
    }

    bool display(const QString& name, const QString& fragment)
    {
        const std::optional<QByteArray> page = m_chm ? m_chm->read(name) : std::nullopt;
        if (!page)
            return false;
        m_topic = ChmFile::normalName(name);
        // A page is read in the encoding its meta tag names; a help file of the older platform
        // names Latin-1, or nothing, for text in its code page.
        m_html = CodePage::decodeHtml(*page);
        showPage();
        if (!fragment.isEmpty())
            scrollToAnchor(fragment);
        return true;
    }

    void showPage()
    {
        const QScopedValueRollback<bool> own(m_showing, true);
        document()->setBaseUrl(topicUrl(m_topic));
        setHtml(m_html);
        m_shownText = toPlainText();
    }

    // The page as it was shown, at the reader's place on it.
    void putBackPage()
    {
        const int across = horizontalScrollBar()->value(), down = verticalScrollBar()->value();
        showPage();
        horizontalScrollBar()->setValue(across);
        verticalScrollBar()->setValue(down);
    }

public:
    QVariant loadResource(int type, const QUrl& name) override
    {
        (void)type;
        const std::optional<QString> inside = nameInside(name);
        if (m_chm && inside)
            if (std::optional<QByteArray> data = m_chm->read(*inside))
                return *data;
        // Not null, so that the document does not go and look on disk for it.
        return QByteArray();
    }

private:
    // The file inside the help file a link or source names, resolved against the page shown.
    std::optional<QString> nameInside(const QUrl& link) const
    {
        // "ms-its:Trivane.chm::/page.htm" and "mk:@MSITStore:...::/page.htm" name a page of a
        // help file; we follow only those into the file already open.
        const QString text = link.toString();
        const int sep = text.indexOf(QLatin1String("::/"));
        if (sep >= 0) {
            QString rest = text.mid(sep + 2);
            rest = rest.left(rest.indexOf(QLatin1Char('#')) < 0 ? rest.size() : rest.indexOf(QLatin1Char('#')));
            return QUrl::fromPercentEncoding(rest.toUtf8());
        }
        const QUrl url = link.isRelative() ? topicUrl(m_topic).resolved(link) : link;
        if (url.scheme() != kScheme)
            return std::nullopt;
        return url.path();
    }

    void follow(const QUrl& link)
    {
        if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
            scrollToAnchor(link.fragment());
            return;
        }
        const std::optional<QString> inside = nameInside(link);
        if (m_chm && inside && m_chm->contains(*inside))
            showTopic(*inside, link.fragment());
        // Anything else (the web, mail, files on disk) is not opened from help.
    }

    std::shared_ptr<ChmFile> m_chm;
    QString m_topic;
    QString m_html;       // the page shown, as read from the file
    QString m_shownText;  // its text as the browser shows it
    bool m_showing = false;
    std::vector<std::pair<QString, QString>> m_history;  // page and place on it
    int m_at = -1;
};

// The help viewer: Back and Forward above, the help file's table of contents on the left, the
// page on the right.
//
// It belongs to the window it was opened from, as the platform's help viewer belonged to its
// caller: it stands above that window and takes the keys even while that window is modal, its
// closing gives the focus back to that window, and it closes when that window goes.
class HelpWindow : public QWidget {
public:
    HelpWindow() : QWidget(nullptr, Qt::Window)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QToolBar(this);
        m_back = bar->addAction(QStringLiteral("Back"));
        m_back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
        m_back->setToolTip(QStringLiteral("Back (Alt+Left)"));
        m_forward = bar->addAction(QStringLiteral("Forward"));
        m_forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
        m_forward->setToolTip(QStringLiteral("Forward (Alt+Right)"));
        layout->addWidget(bar);

        auto* split = new QSplitter(Qt::Horizontal, this);
        m_contents = new QTreeWidget(split);
        m_contents->setHeaderHidden(true);
        m_contents->setAccessibleName(QStringLiteral("Contents"));
        m_browser = new HelpBrowser(split);
        m_browser->setAccessibleName(QStringLiteral("Help page"));
        split->addWidget(m_contents);
        split->addWidget(m_browser);
        split->setStretchFactor(1, 1);
        split->setSizes({220, 620});
        layout->addWidget(split, 1);

        connect(m_back, &QAction::triggered, this, [this] { m_browser->goBack(); });
        connect(m_forward, &QAction::triggered, this, [this] { m_browser->goForward(); });
        connect(m_contents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* it) { open(it); });
        connect(m_contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { open(it); });
        m_browser->onTopicShown = [this] { topicShown(); };
        resize(860, 600);
        topicShown();
    }
    HelpBrowser* browser() const { return m_browser; }
    QTreeWidget* contents() const { return m_contents; }

    // A help file newly shown: its own table of contents, and a history of its own.
    void setHelpFile(std::shared_ptr<ChmFile> chm)
    {
        if (chm.get() != m_browser->helpFile().get())
            m_browser->forgetHistory();
        m_contents->clear();
        std::vector<QTreeWidgetItem*> parents;
        for (const ChmFile::ContentsEntry& e : chm->tableOfContents()) {
            const int depth = std::min(e.depth, (int)parents.size());
            parents.resize((size_t)depth);
            auto* it = parents.empty() ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(parents.back());
            // Titles are shown as written, never as markup.
            it->setText(0, e.title);
            it->setData(0, Qt::UserRole, e.topic);
            parents.push_back(it);
        }
        m_contents->expandAll();
        m_contents->setVisible(m_contents->topLevelItemCount() > 0);
        // Wide enough for its longest title, within reason.
        auto* split = static_cast<QSplitter*>(m_contents->parentWidget());
        m_contents->resizeColumnToContents(0);
        const int wanted = std::clamp(m_contents->columnWidth(0) + 2 * m_contents->frameWidth() + 8, 160, 360);
        split->setSizes({wanted, std::max(200, width() - wanted)});
        m_browser->setHelpFile(std::move(chm));
    }

    // The window it belongs to from now on; null: none.
    void setOwner(QWidget* owner)
    {
        QWidget* before = parentWidget();
        if (owner == before)
            return;
        if (before)
            before->removeEventFilter(this);
        // A window given to another owner keeps its place on the screen.
        const QPoint at = pos();
        const bool wasQuiet = m_quiet;
        m_quiet = true;
        setParent(owner, Qt::Window);
        m_quiet = wasQuiet;
        move(at);
        if (owner)
            owner->installEventFilter(this);
    }

    // The first time it opens, the window stands in the middle of the screen, its frame
    // included, and no larger than the screen leaves it room for.
    void centreOnce()
    {
        if (m_centred)
            return;
        m_centred = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // The window system draws round it the frame it drew round the program's windows; a
            // headless platform draws none.
            const QMargins f = detail::hasWindowSystem() ? Form::windowFrameMarginsPx() : QMargins();
            resize(std::min(width(), area.width() - f.left() - f.right()),
                   std::min(height(), area.height() - f.top() - f.bottom()));
            const QSize outer = size().grownBy(f);
            move(area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The owner hidden by the program (unloaded, or hidden to end its modal display): its
        // help goes with it, and stays no child of a window about to be taken apart.
        if (watched == parentWidget() && e->type() == QEvent::Hide && !e->spontaneous()) {
            m_quiet = true;
            hide();
            setOwner(nullptr);
            m_quiet = false;
        }
        return QWidget::eventFilter(watched, e);
    }
    void hideEvent(QHideEvent* e) override
    {
        QWidget::hideEvent(e);
        if (e->spontaneous() || m_quiet)
            return;
        // The candidate closed help: the keys go back to the window it was opened from.
        if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
            owner->raise();
            owner->activateWindow();
        }
    }

private:
    void open(QTreeWidgetItem* it)
    {
        const QString topic = it ? it->data(0, Qt::UserRole).toString() : QString();
        if (!topic.isEmpty())
            m_browser->showTopic(topic);
    }
    void topicShown()
    {
        m_back->setEnabled(m_browser->canGoBack());
        m_forward->setEnabled(m_browser->canGoForward());
        // The entry of the page shown is the current one in the contents.
        const QString topic = m_browser->currentTopic();
        for (QTreeWidgetItemIterator it(m_contents); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString().compare(topic, Qt::CaseInsensitive) == 0) {
                const QSignalBlocker block(m_contents);
                m_contents->setCurrentItem(*it);
                return;
            }
        m_contents->clearSelection();
    }

    HelpBrowser* m_browser;
    QTreeWidget* m_contents;
    QAction* m_back;
    QAction* m_forward;
    bool m_centred = false;
    // Hidden with its owner or while it changes owner: the focus is not handed back.
    bool m_quiet = false;
};

QPointer<HelpWindow>& theWindow()
{
    static QPointer<HelpWindow> w;
    return w;
}

// The window the candidate works in: the active one, or the modal one that holds the keys.
QWidget* workingWindow()
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != theWindow().data())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != theWindow().data())
        return modal;
    return theWindow() ? theWindow()->parentWidget() : nullptr;
}

bool present(std::unique_ptr<ChmFile> chm, const QString& topic, QWidget* owner)
{
    // A topic that is missing, or that cannot be unpacked, shows nothing at all.
    if (!chm || topic.isEmpty() || !chm->read(topic))
        return false;
    if (!theWindow())
        theWindow() = new HelpWindow;
    HelpWindow* w = theWindow();
    w->setOwner(owner ? owner->window() : nullptr);
    const QString title = chm->title();
    w->setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    w->setHelpFile(std::shared_ptr<ChmFile>(std::move(chm)));
    w->browser()->showTopic(topic);
    w->centreOnce();
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

}  // namespace

namespace help {

bool showTopic(const QString& helpFile, const QString& topic)
{
    return present(ChmFile::open(helpFile), ChmFile::normalName(topic), workingWindow());
}

bool showContents(const QString& helpFile, QWidget* from)
{
    std::unique_ptr<ChmFile> chm = ChmFile::open(helpFile);
    if (!chm)
        return false;
    const QString topic = chm->defaultTopic();
    return present(std::move(chm), topic, from ? from : workingWindow());
}

namespace {
QString& applicationHelpFileRef()
{
    static QString file;
    return file;
}
}  // namespace

void setApplicationHelpFile(const QString& helpFile) { applicationHelpFileRef() = helpFile; }

void showApplicationHelp(QWidget* from)
{
    if (applicationHelpFileRef().isEmpty())
        return;
    try {
        showContents(applicationHelpFileRef(), from);
    } catch (...) {
    }
}

QWidget* window() { return theWindow().data(); }

QTextBrowser* browser() { return theWindow() ? theWindow()->browser() : nullptr; }

QTreeWidget* contentsList() { return theWindow() ? theWindow()->contents() : nullptr; }

QString currentTopic() { return theWindow() ? theWindow()->browser()->currentTopic() : QString(); }

void reset()
{
    delete theWindow().data();
    theWindow() = nullptr;
}

}  // namespace help

}  // namespace rt
