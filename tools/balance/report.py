"""The balance report a designer opens in a browser: report.html and its PNG plots, written
beside battles.csv. Needs matplotlib (Debian: python3-matplotlib); without it the runner keeps
the CSV and the summary and says so."""
import html
import os


def _by_level(rows):
    levels = {}
    for r in rows:
        levels.setdefault(int(r["level"]), []).append(r)
    return dict(sorted(levels.items()))


def _mean(values):
    values = list(values)
    return sum(values) / len(values) if values else float("nan")


def _page_marks(ax, levels, page=15):
    # Boss levels close each page: a faint line at each shows the saw's teeth.
    for lv in levels:
        if lv % page == page - 1:
            ax.axvline(lv, color="#d0d0d0", linewidth=0.6, zorder=0)


def write(out, rows, heroes, summary_text, maxed):
    """Writes the plots and report.html into `out`; returns the page's path, or None when
    matplotlib is not there."""
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        return None
    levels = _by_level(rows)
    xs = list(levels)
    win = [100 * _mean(r["result"] == "win" for r in levels[lv]) for lv in xs]
    stars = [_mean(int(r.get("stars") or 0) for r in levels[lv]) for lv in xs]
    seconds = [_mean(float(r["seconds"]) for r in levels[lv] if r.get("seconds")) for lv in xs]
    plots = []

    def plot(name, title, ylabel, draw):
        fig, ax = plt.subplots(figsize=(11, 3.6), dpi=100)
        _page_marks(ax, xs)
        draw(ax)
        ax.set_title(title)
        ax.set_xlabel("campaign level")
        ax.set_ylabel(ylabel)
        ax.grid(axis="y", alpha=0.3)
        fig.tight_layout()
        fig.savefig(os.path.join(out, name))
        plt.close(fig)
        plots.append((name, title))

    def win_rate(ax):
        ax.plot(xs, win, color="#2a7de1", linewidth=1.2)
        ax.axhline(95, color="#3aa655", linestyle="--", linewidth=0.8, label="95 %")
        ax.axhline(50, color="#e0463c", linestyle="--", linewidth=0.8, label="50 %")
        ax.set_ylim(-2, 102)
        ax.legend(loc="lower left", fontsize=8)

    plot("win_rate.png", "Win rate per level", "won, %", win_rate)
    plot("stars.png", "Stars per level (0 on a loss)", "mean stars",
         lambda ax: (ax.plot(xs, stars, color="#f0a020", linewidth=1.2), ax.set_ylim(-0.1, 3.1)))
    plot("seconds.png", "Battle length per level", "game seconds",
         lambda ax: ax.plot(xs, seconds, color="#8a4fd0", linewidth=1.2))

    def powers(ax):
        hero_key = "max" if maxed else None
        hero = [float(heroes[hero_key or lv]["power"]) for lv in xs]
        enemy = [float(heroes[lv]["enemy_power"] or "nan") for lv in xs]
        ax.plot(xs, hero, color="#2a7de1", linewidth=1.4,
                label="hero: health x damage x tier" + (" (maxed)" if maxed else ""))
        ax.plot(xs, enemy, color="#e0463c", linewidth=1.0,
                label="enemies: sum of health x blow over a play")
        ax.set_yscale("log")
        ax.legend(loc="upper left", fontsize=8)

    plot("power.png", "Hero power against enemy power", "power (log)", powers)

    page = os.path.join(out, "report.html")
    who = "the strongest hero, maxed" if maxed else "the hero the economy model gives each level"
    with open(page, "w") as f:
        f.write("<!doctype html>\n<html><head><meta charset='utf-8'><title>Bowrider balance"
                "</title>\n<style>body{font-family:sans-serif;margin:2em;max-width:1150px}"
                "pre{background:#f4f4f4;padding:1em;overflow-x:auto}img{width:100%}</style>"
                "</head><body>\n<h1>Bowrider balance</h1>\n")
        f.write(f"<p>{len(rows)} battles over levels {xs[0]}-{xs[-1]}, played by the autoplay "
                f"bot with {html.escape(who)}. Grey lines mark the boss levels that close each "
                "page. Every battle is in <a href='battles.csv'>battles.csv</a>.</p>\n")
        f.write(f"<h2>By page</h2>\n<pre>{html.escape(summary_text)}</pre>\n")
        for name, title in plots:
            f.write(f"<h2>{html.escape(title)}</h2>\n<img src='{name}' alt='{html.escape(title)}'>\n")
        f.write("</body></html>\n")
    return page
