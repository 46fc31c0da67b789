package com.marrowfen.mobile.quirel.template.typeset;

/**
 * What a tap does where it lands on the page: a grid of three by three cells, each turning back,
 * turning forward, asking for the menu or doing nothing, as the reader chose. The grid is set for
 * left-to-right reading; books in vertical writing (which turn leftward) and right-to-left
 * interfaces mirror it. Kept as nine letters in the settings.
 */
public final class TapZones {
    public enum Action {
        BACK('B'), FORWARD('F'), MENU('M'), NOTHING('N');

        public final char letter;

        Action(char letter) {
            this.letter = letter;
        }

        /** The action a tap on its cell turns it into, so that a few taps reach each. */
        public Action following() {
            return values()[(ordinal() + 1) % values().length];
        }
    }

    public static final int SIDE = 3;
    /** The left third turns back, the middle asks for the menu, the right third turns forward. */
    public static final String SIDES = "BMFBMFBMF";
    /** Either side turns forward, for one hand. */
    public static final String FORWARD_BOTH = "FMFFMFFMF";

    private final Action[] cells = new Action[SIDE * SIDE];

    public TapZones(String kept) {
        set(SIDES);
        if (kept != null && kept.length() == cells.length) {
            Action[] read = new Action[cells.length];
            for (int i = 0; i < read.length; i++) {
                read[i] = byLetter(kept.charAt(i));
                if (read[i] == null) {
                    return;
                }
            }
            System.arraycopy(read, 0, cells, 0, read.length);
        }
    }

    /** Sets every cell from nine letters (a preset). */
    public void set(String letters) {
        for (int i = 0; i < cells.length; i++) {
            cells[i] = byLetter(letters.charAt(i));
        }
    }

    public Action cell(int row, int column) {
        return cells[row * SIDE + column];
    }

    public void setCell(int row, int column, Action action) {
        cells[row * SIDE + column] = action;
    }

    /** The action of a tap at (x, y) on a page of that size; mirrored for vertical books and right-to-left interfaces. */
    public Action at(float x, float y, float width, float height, boolean mirrored) {
        int column = third(x, width);
        return cell(third(y, height), mirrored ? SIDE - 1 - column : column);
    }

    public String encode() {
        StringBuilder letters = new StringBuilder();
        for (Action cell : cells) {
            letters.append(cell.letter);
        }
        return letters.toString();
    }

    private static int third(float at, float size) {
        return size <= 0 ? SIDE / 2 : Math.max(0, Math.min(SIDE - 1, (int) (at * SIDE / size)));
    }

    private static Action byLetter(char letter) {
        for (Action action : Action.values()) {
            if (action.letter == letter) {
                return action;
            }
        }
        return null;
    }
}
