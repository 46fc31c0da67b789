package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.typeset.PageComposer;
import com.marrowfen.mobile.quirel.template.typeset.TextRuns;
import com.marrowfen.mobile.quirel.template.typeset.VerticalText;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.geom.AffineTransform;
import java.awt.image.BufferedImage;
import java.io.File;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * Pictures of a Chinese page as the reader composes it, horizontal and vertical, drawn with the
 * desktop's Noto CJK fonts in place of the phone's: how lines break, justify and compress, and
 * how columns stand. Usage: PagePictures OUTPUT_FOLDER (writes horizontal.png and vertical.png).
 */
public final class PagePictures {
    private static final int WIDTH = 540;
    private static final int HEIGHT = 720;
    private static final int MARGIN = 36;
    private static final float EM = 26f;
    private static final String TEXT = "第一回　宴桃园豪杰三结义\n"
            + "\u3000\u3000话说天下大势，分久必合，合久必分。周末七国分争，并入于秦；及秦灭之后，楚、汉分争，又并入于汉。"
            + "汉朝自高祖斩白蛇而起义，一统天下，后来光武中兴，传至献帝，遂分为三国。\n"
            + "\u3000\u3000推其致乱之由，殆始于桓、灵二帝。桓帝禁锢善类，崇信宦官。及桓帝崩，灵帝即位，"
            + "大将军窦武、太傅陈蕃共相辅佐。时有宦官曹节等弄权，窦武、陈蕃谋诛之，机事不密，反为所害，"
            + "中涓自此愈横。\n\u3000\u3000建宁二年四月望日，帝御温德殿。方升座，殿角狂风骤起。只见一条大青蛇，"
            + "从梁上飞将下来，蟠于椅上。帝惊倒，左右急救入宫，百官俱奔避。须臾，蛇不见了。"
            + "忽然大雷大雨，加以冰雹，落到半夜方止，坏却房屋无数。「这是甚么兆头？」众人问道。"
            + "有人答曰：「天变如此——恐怕不是好事……」\n\u3000\u3000时巨鹿郡有兄弟三人，一名张角，"
            + "一名张宝，一名张梁。那张角本是个不第秀才，因入山采药，遇一老人，碧眼童颜，手执藜杖，"
            + "唤角至一洞中，以天书三卷授之，曰：「此名《太平要术》，汝得之，当代天宣化，普救世人；"
            + "若萌异心，必获恶报。」角拜问姓名。老人曰：「吾乃南华老仙也。」言讫，化阵清风而去。"
            + "角得此书，晓夜攻习，能呼风唤雨，号为「太平道人」。中平元年正月内，疫气流行，"
            + "张角散施符水，为人治病，自称「大贤良师」。角有徒弟五百余人，云游四方，皆能书符念咒。"
            + "次后徒众日多，角乃立三十六方，大方万余人，小方六七千，各立渠帅，称为将军；"
            + "讹言：「苍天已死，黄天当立；岁在甲子，天下大吉。」令人各以白土，书「甲子」二字于家中大门上。"
            + "青、幽、徐、冀、荆、扬、兖、豫八州之人，家家侍奉大贤良师张角名字。";

    private PagePictures() {
    }

    public static void main(String[] args) throws Exception {
        File out = new File(args[0]);
        out.mkdirs();
        for (boolean vertical : new boolean[] {false, true}) {
            BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
            Graphics2D g = image.createGraphics();
            g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
            g.setColor(new Color(0xF6, 0xEF, 0xDC));
            g.fillRect(0, 0, WIDTH, HEIGHT);
            g.setColor(new Color(0x33, 0x2B, 0x20));
            Font font = new Font("Noto Serif CJK SC", Font.PLAIN, (int) EM);
            g.setFont(font);
            FontMetrics metrics = g.getFontMetrics();
            PageComposer.Metrics measure = new PageComposer.Metrics() {
                @Override
                public void advances(String text, int start, int end, TextRuns.Look look, float[] advances) {
                    for (int i = start; i < end; i++) {
                        advances[i - start] = metrics.charWidth(text.charAt(i));
                    }
                }

                @Override
                public float ascent(TextRuns.Look look) {
                    return metrics.getAscent();
                }

                @Override
                public float descent(TextRuns.Look look) {
                    return metrics.getDescent();
                }

                @Override
                public int[] imageSize(String path) {
                    return null;
                }
            };
            float width = WIDTH - 2 * MARGIN;
            float height = HEIGHT - 2 * MARGIN;
            PageComposer.Page page = new PageComposer(measure, new PageComposer.Settings(width, height, EM, 1.5f, 0.5f, 2f, true,
                    true, vertical)).compose(new TextRuns(StyledText.plain(TEXT)), 0, true);
            draw(g, page, metrics, width);
            ImageIO.write(image, "png", new File(out, vertical ? "vertical.png" : "horizontal.png"));
        }
    }

    /** Draws as the phone's painter does, with the desktop's font. */
    private static void draw(Graphics2D g, PageComposer.Page page, FontMetrics metrics, float width) {
        String text = page.runs.text().text();
        List<PageComposer.Line> lines = page.lines;
        for (PageComposer.Line line : lines) {
            for (int i = line.start; i < line.end; i++) {
                char c = text.charAt(i);
                if (c == '\n') {
                    continue;
                }
                float along = line.x[i - line.start];
                if (!page.vertical) {
                    g.drawString(String.valueOf(c), MARGIN + along, MARGIN + line.baseline);
                    continue;
                }
                float x = MARGIN + width - (line.baseline + (metrics.getDescent() - metrics.getAscent()) / 2f);
                float y = MARGIN + along;
                if (VerticalText.isUpright(c)) {
                    String shown = String.valueOf(VerticalText.upright(c));
                    g.drawString(shown, x - metrics.stringWidth(shown) / 2f, y + EM * 0.88f);
                } else {
                    AffineTransform kept = g.getTransform();
                    g.translate(x, y);
                    g.rotate(Math.PI / 2);
                    g.drawString(String.valueOf(c), 0, (metrics.getAscent() - metrics.getDescent()) / 2f);
                    g.setTransform(kept);
                }
            }
        }
    }
}
