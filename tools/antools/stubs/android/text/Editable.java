package android.text;

public interface Editable extends CharSequence, Spannable, Appendable {
    Editable replace(int st, int en, CharSequence source);

    Editable insert(int where, CharSequence text);

    Editable delete(int st, int en);

    @Override
    Editable append(CharSequence text);

    @Override
    Editable append(CharSequence text, int start, int end);

    @Override
    Editable append(char text);

    void clear();
}
