package android;

/** Framework resource identifiers, as numbered in the platform's resources.arsc. */
public final class R {
    public R() {
        throw new RuntimeException("Stub!");
    }

    public static final class attr {
        public static final int background = 16842964;
        public static final int id = 16842960;
        public static final int layout_height = 16842997;
        public static final int layout_width = 16842996;
        public static final int orientation = 16842948;
        public static final int text = 16843087;
        public static final int textColor = 16842904;
        public static final int textSize = 16842901;
        public static final int windowNoTitle = 16842838;

        public attr() {
            throw new RuntimeException("Stub!");
        }
    }

    public static final class color {
        public static final int black = 17170444;
        public static final int transparent = 17170445;
        public static final int white = 17170443;

        public color() {
            throw new RuntimeException("Stub!");
        }
    }

    public static final class dimen {
        public static final int app_icon_size = 17104896;

        public dimen() {
            throw new RuntimeException("Stub!");
        }
    }

    public static final class drawable {
        public static final int ic_dialog_info = 17301659;
        public static final int ic_menu_close_clear_cancel = 17301560;
        public static final int ic_menu_info_details = 17301569;
        public static final int ic_menu_more = 17301573;
        public static final int ic_menu_preferences = 17301577;

        public drawable() {
            throw new RuntimeException("Stub!");
        }
    }

    public static final class id {
        public static final int content = 16908290;
        public static final int list = 16908298;
        public static final int text1 = 16908308;
        public static final int text2 = 16908309;

        public id() {
            throw new RuntimeException("Stub!");
        }
    }

    public static final class layout {
        public static final int simple_list_item_1 = 17367043;
        public static final int simple_list_item_2 = 17367044;
        public static final int simple_list_item_single_choice = 17367055;
        public static final int simple_spinner_dropdown_item = 17367049;
        public static final int simple_spinner_item = 17367048;

        public layout() {
            throw new RuntimeException("Stub!");
        }
    }

    public static final class string {
        public static final int cancel = 17039360;
        public static final int no = 17039369;
        public static final int ok = 17039370;
        public static final int yes = 17039379;

        public string() {
            throw new RuntimeException("Stub!");
        }
    }

    public static final class style {
        public static final int Theme = 16973829;
        public static final int Theme_Black_NoTitleBar = 16973833;
        public static final int Theme_Black_NoTitleBar_Fullscreen = 16973834;
        public static final int Theme_Dialog = 16973835;
        public static final int Theme_Holo = 16973931;
        public static final int Theme_Holo_Light = 16973934;
        public static final int Theme_Holo_NoActionBar = 16973932;
        public static final int Theme_Light = 16973836;
        public static final int Theme_Light_NoTitleBar = 16973837;
        public static final int Theme_NoTitleBar = 16973830;
        public static final int Theme_NoTitleBar_Fullscreen = 16973831;
        public static final int Theme_Translucent = 16973839;

        public style() {
            throw new RuntimeException("Stub!");
        }
    }
}
