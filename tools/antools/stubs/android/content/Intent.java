package android.content;

import android.net.Uri;
import android.os.Bundle;
import java.io.Serializable;
import java.util.ArrayList;

public class Intent implements Cloneable {
    public static final String ACTION_MAIN = "android.intent.action.MAIN";
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_EDIT = "android.intent.action.EDIT";
    public static final String ACTION_DIAL = "android.intent.action.DIAL";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String ACTION_PROCESS_TEXT = "android.intent.action.PROCESS_TEXT";
    public static final String CATEGORY_DEFAULT = "android.intent.category.DEFAULT";
    public static final String CATEGORY_LAUNCHER = "android.intent.category.LAUNCHER";
    public static final String CATEGORY_BROWSABLE = "android.intent.category.BROWSABLE";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    public static final String EXTRA_EMAIL = "android.intent.extra.EMAIL";
    public static final String EXTRA_TITLE = "android.intent.extra.TITLE";
    public static final String EXTRA_PROCESS_TEXT = "android.intent.extra.PROCESS_TEXT";
    public static final String EXTRA_PROCESS_TEXT_READONLY = "android.intent.extra.PROCESS_TEXT_READONLY";
    public static final int FLAG_ACTIVITY_CLEAR_TOP = 67108864;
    public static final int FLAG_ACTIVITY_NEW_TASK = 268435456;
    public static final int FLAG_ACTIVITY_NO_HISTORY = 1073741824;
    public static final int FLAG_ACTIVITY_SINGLE_TOP = 536870912;
    public static final int FLAG_ACTIVITY_REORDER_TO_FRONT = 131072;
    public static final int FLAG_ACTIVITY_NO_ANIMATION = 65536;

    public Intent() {
        throw new RuntimeException("Stub!");
    }

    public Intent(Intent o) {
        throw new RuntimeException("Stub!");
    }

    public Intent(String action) {
        throw new RuntimeException("Stub!");
    }

    public Intent(String action, Uri uri) {
        throw new RuntimeException("Stub!");
    }

    public Intent(Context packageContext, Class<?> cls) {
        throw new RuntimeException("Stub!");
    }

    public Intent(String action, Uri uri, Context packageContext, Class<?> cls) {
        throw new RuntimeException("Stub!");
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        throw new RuntimeException("Stub!");
    }

    public String getAction() {
        throw new RuntimeException("Stub!");
    }

    public Intent setAction(String action) {
        throw new RuntimeException("Stub!");
    }

    public Uri getData() {
        throw new RuntimeException("Stub!");
    }

    public Intent setData(Uri data) {
        throw new RuntimeException("Stub!");
    }

    public String getType() {
        throw new RuntimeException("Stub!");
    }

    public Intent setType(String type) {
        throw new RuntimeException("Stub!");
    }

    public Intent setDataAndType(Uri data, String type) {
        throw new RuntimeException("Stub!");
    }

    public Intent addCategory(String category) {
        throw new RuntimeException("Stub!");
    }

    public int getFlags() {
        throw new RuntimeException("Stub!");
    }

    public Intent setFlags(int flags) {
        throw new RuntimeException("Stub!");
    }

    public Intent addFlags(int flags) {
        throw new RuntimeException("Stub!");
    }

    public Intent setClass(Context packageContext, Class<?> cls) {
        throw new RuntimeException("Stub!");
    }

    public Intent setClassName(String packageName, String className) {
        throw new RuntimeException("Stub!");
    }

    public Intent setPackage(String packageName) {
        throw new RuntimeException("Stub!");
    }

    public Bundle getExtras() {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtras(Bundle extras) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtras(Intent src) {
        throw new RuntimeException("Stub!");
    }

    public boolean hasExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public void removeExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public String getStringExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public CharSequence getCharSequenceExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public Bundle getBundleExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public Serializable getSerializableExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public String[] getStringArrayExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public int[] getIntArrayExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public long[] getLongArrayExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public ArrayList<String> getStringArrayListExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public ArrayList<Integer> getIntegerArrayListExtra(String name) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, String value) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, CharSequence value) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, Bundle value) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, Serializable value) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, String[] value) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, int[] value) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, long[] value) {
        throw new RuntimeException("Stub!");
    }

    public Intent putStringArrayListExtra(String name, ArrayList<String> value) {
        throw new RuntimeException("Stub!");
    }

    public Intent putIntegerArrayListExtra(String name, ArrayList<Integer> value) {
        throw new RuntimeException("Stub!");
    }

    @Override public Object clone() {
        throw new RuntimeException("Stub!");
    }

    @Override public String toString() {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, boolean value) {
        throw new RuntimeException("Stub!");
    }

    public boolean getBooleanExtra(String name, boolean defaultValue) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, byte value) {
        throw new RuntimeException("Stub!");
    }

    public byte getByteExtra(String name, byte defaultValue) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, char value) {
        throw new RuntimeException("Stub!");
    }

    public char getCharExtra(String name, char defaultValue) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, short value) {
        throw new RuntimeException("Stub!");
    }

    public short getShortExtra(String name, short defaultValue) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, int value) {
        throw new RuntimeException("Stub!");
    }

    public int getIntExtra(String name, int defaultValue) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, long value) {
        throw new RuntimeException("Stub!");
    }

    public long getLongExtra(String name, long defaultValue) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, float value) {
        throw new RuntimeException("Stub!");
    }

    public float getFloatExtra(String name, float defaultValue) {
        throw new RuntimeException("Stub!");
    }

    public Intent putExtra(String name, double value) {
        throw new RuntimeException("Stub!");
    }

    public double getDoubleExtra(String name, double defaultValue) {
        throw new RuntimeException("Stub!");
    }
}
